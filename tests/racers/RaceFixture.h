// tests/racers/RaceFixture.h — a race on real Box2D bodies, headless: the game controller with
// the shipped tuning, the project's physics layers, a track controller that loads a track scene
// (a straight test slide, or a shipped track), the physics controller with the game's templates,
// the roster, the effects, an audio controller that records its sounds, and racers made from
// the racer template and registered with the roster.
#pragma once

#include "audio/AudioController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/Resources.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/EffectController.h"
#include "race/Movement.h"
#include "race/RaceHooks.h"
#include "race/TrackController.h"
#include "race/TrackFixture.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerController.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/look/WorldEffects.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

class RaceFixture : public EngineTest {
protected:
    static constexpr float C = PhysicsController::SlideCircumference;
    static constexpr float Step = 1.0f / 60;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        ASSERT_TRUE(Physics2D::LoadSettings());
        Haptics::SetActive(&haptics);
        Audio::Open(false);
        ResourceResult<nlohmann::json> json = Resources::LoadJson("settings/game_settings");
        ASSERT_TRUE(json) << json.Error;
        std::string error;
        std::optional<GameSettings> shipped = GameSettings::FromJson(*json.Value, error);
        ASSERT_TRUE(shipped) << error;
        {
            World::ConstructionScope scene;
            game = GameObject::Create("GameController")->AddComponent<GameController>();
            game->gameSettings = *shipped;
            audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
            for (SoundType s : {SoundType::Collision, SoundType::Grunt, SoundType::Landing, SoundType::WaterRamp,
                                SoundType::SpeedBooster, SoundType::Move})
                audio->soundSetups.push_back({s, {Tone(s)}, 1});
            tracks = GameObject::Create("TrackController")->AddComponent<TrackController>();
            TrackControllerSettings settings;
            settings.TrackSceneIndexes = {2};
            tracks->Configure(settings);
            roster = AddCharacterController(*GameObject::Create("CharacterController"));
            effects = AddEffectController(*GameObject::Create("EffectController"));
        }
        ASSERT_NE(roster, nullptr);
        ASSERT_NE(effects, nullptr);
        plane = &RacePrefabs::AddPhysicsController(*GameObject::Create("PhysicsController"));
    }

    void TearDown() override {
        GameFlow::UnbindAll();
        EngineTest::TearDown();
        SceneManager::ClearRegistry();
        Haptics::SetActive(nullptr);
        Audio::Close();
        Preferences::Close();
    }

    // Loads a straight slide of `nodes` nodes 2 units apart (ramps and boosters as given) as the
    // current track.
    void LoadStraightTrack(TrackFixture fixture = TrackFixture().Nodes(2000)) {
        SceneManager::RegisterScene(2, "Straight", [fixture](Scene&) { MakeTrack(fixture); });
        LoadTrack();
    }
    // Loads a shipped track (1 ... 8) as the current track.
    void LoadShippedTrack(int number) {
        ResourceResult<nlohmann::json> json = Resources::LoadJson(fmt::format("tracks/{:02}.track.json", number));
        ASSERT_TRUE(json) << json.Error;
        std::string error;
        std::optional<StoredTrack> stored = StoredTrack::FromJson(*json.Value, error);
        ASSERT_TRUE(stored) << error;
        auto content = TrackSceneContent::From(std::move(*stored));
        SceneManager::RegisterScene(2, "Shipped", [content](Scene&) { BuildTrackScene(content); });
        LoadTrack();
    }

    // A racer made from the template, tagged "Player" or "Opponent" and on the roster, with its
    // body at trackOffset. The player registers through player control, as in the game.
    PhysicsCharacter& AddRacer(const char* tag, int trackOffset, bool isIronTube = false) {
        GameObject* object = Object::Instantiate(RacePrefabs::Racer());
        object->SetTag(tag);
        object->SetName(fmt::format("{} {}", tag, plane->Racers().size()));
        const bool isPlayer = object->CompareTag("Player");
        object->GetComponent<Character>()->SetIsPlayer(isPlayer);
        Movement& movement = *object->GetComponent<Movement>();
        if (isPlayer) {
            World::ConstructionScope scope;
            GameObject::Create("PlayerController")->AddComponent<PlayerController>()->playerMovement = &movement;
        } else {
            roster->AddCharacter(*object, movement, true, 0);
        }
        return *plane->AddPhysicsCharacter(movement, isIronTube, trackOffset);
    }
    // The ramps' areas are placed and every body starts simulating.
    void StartRace() {
        plane->InitializeRamps();
        plane->Enable();
    }

    static Rigidbody2D& Body(const PhysicsCharacter& c) { return *c.Body(); }
    static float Forward(const PhysicsCharacter& c) { return -c.Body()->Velocity().y; }
    static float X(const PhysicsCharacter& c) { return c.Body()->Position().x; }
    // Runs frames, steering the racer by `delta` before each one (as player control does per frame).
    void Steer(PhysicsCharacter& c, float delta, int frames) {
        for (int i = 0; i < frames; ++i) {
            plane->MovePhysicsCharacterHorizontally(*c.CharacterMovement(), delta);
            Frames(1);
        }
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const AudioSource::PlayRecord& r : audio->SoundSource().Played()) names.push_back(r.Clip);
        return names;
    }

    TempFolder folder;
    RecordingHaptics haptics;
    GameController* game = nullptr;
    AudioController* audio = nullptr;
    TrackController* tracks = nullptr;
    CharacterController* roster = nullptr;
    EffectController* effects = nullptr;
    PhysicsController* plane = nullptr;

private:
    static AudioClipRef Tone(SoundType type) {
        return std::make_shared<AudioClip>(std::to_string(static_cast<int>(type)), 1, std::vector<float>(480, 0.25f));
    }
    void LoadTrack() {
        tracks->Initialize();
        ASSERT_TRUE(FramesUntil([this] { return tracks->Track() != nullptr; }, 10));
        Frames(1);  // the slide starts and gathers its boosters and ramps
        plane->Initialize();
    }
};
