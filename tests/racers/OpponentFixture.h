// tests/racers/OpponentFixture.h — the opponent field on a real race (RaceFixture): a straight
// slide of 2,000 nodes (elements where a test wants them), the player registered first at a node
// of the test's choice, and the opponent controller with the default tuning and the game's
// opponent template, spawning the field a test describes when the scene starts and setting up
// the race. The first-time
// rules are off, so the field plays at difficulty 1 unless a test says otherwise.
#pragma once

#include "RaceFixture.h"

#include "race/OpponentFunnelData.h"
#include "racers/Opponent.h"
#include "racers/OpponentController.h"
#include "scenes/wiring/OpponentField.h"

class OpponentFixture : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        game->gameSettings.IsFTUE = false;
        funnel.OpponentTypeRusherAmount = 1;
        funnel.OpponentTypeDefensiveAmount = 1;
        funnel.OpponentTypeDisruptorAmount = 1;
    }

    // Loads the slide, registers the player at node `playerNode`, lets the field spawn and sets
    // up the race (opponents stopped, their bodies at their start nodes).
    void StartField(TrackFixture layout = TrackFixture().Nodes(2000), int playerNode = 0) {
        TrackControllerSettings settings;
        settings.TrackSceneIndexes = {2};
        settings.TrackDifficultyOffsets = offsets;
        settings.DefaultOpponentSettings = &funnel;
        tracks->Configure(settings);
        LoadStraightTrack(std::move(layout));
        player = &AddRacer("Player", playerNode);
        field = GameObject::Create("OpponentController")->AddComponent<OpponentController>();
        field->Configure(OpponentControllerSettings{});
        field->opponentTemplate = &OpponentField::OpponentTemplate();
        Frames(1);
        // The template's driving tuning as the defaults have it, whatever the content tunes.
        for (const Ref<Opponent>& o : field->Opponents()) o->Configure(OpponentBehaviourSettings{});
        field->Initialize();
    }

    Opponent& OfType(OpponentType type) {
        for (const Ref<Opponent>& o : field->Opponents())
            if (o->OpponentType() == type) return *o;
        throw std::runtime_error("no opponent of that type");
    }

    // Puts a racer's path movement on `node` (2 units a node) at horizontal position h.
    static void Place(Movement& movement, int node, float h = 0) {
        movement.Move({2.0f * static_cast<float>(node) + 1, h, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
    }
    Movement& PlayerMovement() const { return *player->CharacterMovement(); }

    OpponentFunnelData funnel;
    std::vector<TrackDifficulty> offsets;
    PhysicsCharacter* player = nullptr;
    OpponentController* field = nullptr;
};
