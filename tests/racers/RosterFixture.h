// tests/racers/RosterFixture.h — the roster on a headless engine with the preferences store on a
// real SQLite file, a catalogue of eight plain test skins (skin 0 always unlocked, skin 5 the
// daily skin), a straight track with nodes every 10 units, and racers built with the real look.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"
#include "race/Movement.h"
#include "race/TrackFixture.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "scenes/look/CharacterLook.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <fmt/format.h>

inline std::shared_ptr<Material> Named(const std::string& name) { return std::make_shared<Material>(ShaderKind::Lit, name); }

// Skin i wears materials named after it: "Skin3", "Shorts3", "Tube3.1", ...; odd skins have
// no chest gear.
inline std::vector<PlayerSkin> TestSkins(int count = 8, int dailySkin = 5) {
    std::vector<PlayerSkin> skins(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        PlayerSkin& s = skins[static_cast<size_t>(i)];
        auto hat = std::make_shared<HeadgearTemplate>();
        hat->Name = fmt::format("Hat{}", i);
        hat->Mesh = ProceduralMesh::Sphere(0.2f, 6, 4);
        hat->Materials = {Named(fmt::format("Hat{}", i))};
        s.HeadgearTemplate = hat;
        s.SkinMaterial = Named(fmt::format("Skin{}", i));
        s.ShortsMaterial = Named(fmt::format("Shorts{}", i));
        if (i % 2 == 0) s.ChestgearMaterial = Named(fmt::format("Chest{}", i));
        for (int t = 0; t < 3; ++t) s.TubeMaterials.push_back(Named(fmt::format("Tube{}.{}", i, t)));
        s.AlwaysUnlocked = i == 0;
        s.IsDailySkin = i == dailySkin;
    }
    return skins;
}

class RosterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        roster = GameObject::Create("Roster")->AddComponent<CharacterController>();
        roster->SetPlayerSkins(TestSkins());
        roster->SetIronTubeMaterial(Named("Iron"));
        TrackFixture layout;
        layout.nodeCount = 60;
        layout.spacing = 10;
        track = &MakeTrack(layout);
    }

    void TearDown() override {
        EngineTest::TearDown();
        Preferences::Close();
        Clock::UseSystemTime();
    }

    // Replaces the roster by an empty one with the same catalogue.
    void FreshRoster() {
        Object::DestroyImmediate(&roster->GetGameObject());
        roster = GameObject::Create("Roster")->AddComponent<CharacterController>();
        roster->SetPlayerSkins(TestSkins());
        roster->SetIronTubeMaterial(Named("Iron"));
    }

    // A racer object with its look and path movement, on the track's first node.
    Movement& MakeRacer(const std::string& name, bool isPlayer = false) {
        GameObject* racer = GameObject::Create(name);
        CharacterLook::Build(*racer, {isPlayer});
        auto* movement = racer->AddComponent<Movement>();
        movement->InitializeOnTrack(*track, 0);
        return *movement;
    }

    // Makes and registers a racer dressed in skin `skin`; the player registers through player
    // control, as in the game, and replaces the player made before.
    Movement& Register(const std::string& name, bool isPlayer = false, int skin = 0) {
        Movement& m = MakeRacer(name, isPlayer);
        if (!isPlayer) {
            roster->AddCharacter(m.GetGameObject(), m, false, skin);
            return m;
        }
        if (player) Object::DestroyImmediate(&player->GetGameObject());
        World::ConstructionScope scope;
        player = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
        player->playerMovement = &m;
        player->defaultPlayerSkinIndex = skin;
        return m;
    }

    static void Ride(Movement& m, float distance) { m.Move({distance, 0, {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f}); }

    TempFolder folder;
    CharacterController* roster = nullptr;
    PlayerController* player = nullptr;
    Track* track = nullptr;
};
