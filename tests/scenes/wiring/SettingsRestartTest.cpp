// The settings switches in the whole game, headless: music switched off through the settings
// popup's own button is still off when the game starts again on the same save.
#include "audio/AudioController.h"
#include "engine/app/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "publishing/NetworkCheck.h"
#include "save/SaveController.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/TrackScenes.h"
#include "screens/ViewController.h"
#include "support/PublishingTest.h"

namespace {

// Plays the settings popup through the real main scene and carries only the save folder from one
// engine run to the next. SetUp wires content, flow steps and scenes once. StartGame loads the
// main scene and waits for the start menu, Tap presses a widget by name, and Restart replaces the
// engine and its backend before calling StartGame again. Flow bindings and the scene registry are
// not set up again by Restart, so the second run relies on those SetUp made.
class SettingsRestart : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        UiSystem::Install();
        ASSERT_TRUE(GameContent::Load());
        NimboMgr::settings = PublishingTestSettings();
        NetworkCheck::SetNetworkCheckUrl("");
        ASSERT_TRUE(RegisterTrackScenes());
        WireGameFlow();
        RegisterGameScenes();
    }
    void TearDown() override {
        GameFlow::UnbindAll();
        SceneManager::ClearRegistry();
        PublishingTest::TearDown();
    }

    // The game's main scene from its start, up to the start menu.
    static void StartGame() {
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        // The controller can still be null in the first frames, so the wait tests for it before
        // reading its state.
        ASSERT_TRUE(FramesUntil([] {
            const GameController* game = GameController::Instance();
            return game && game->GameState() == GameState::Start;
        }, 600));
        Frames(60);
    }

    // The game ends and starts again on the same save: a new run of the loop.
    void Restart() {
        Engine::Shutdown();
        // Closing and reopening the preferences on the same folder makes the second run read its
        // settings back from the save.
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        // This assignment destroys the old backend, so it has to follow Engine::Shutdown.
        backend = std::make_unique<HeadlessBackend>();
        Engine::Initialize(*backend);
        UiSystem::Install();
        StartGame();
    }

    // True means only that the widget was found; callers check the effect themselves. Press and
    // release each get a frame of their own, so the UI sees two separate states.
    static bool Tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        if (!go) return false;
        const Vector2 centre = RectTransform::Of(*go)->ScreenCenter();
        InputFeed::MouseButton(0, true, centre);
        Frames(1);
        InputFeed::MouseButton(0, false, centre);
        Frames(1);
        return true;
    }
};

TEST_F(SettingsRestart, MusicSwitchedOffInThePopupStaysOffAfterARestart) {
    StartGame();
    ASSERT_TRUE(AudioController::Instance()->IsMusicEnabled());
    ASSERT_TRUE(Tap("SettingsButton"));
    Frames(60);
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_FALSE(AudioController::Instance()->IsMusicEnabled());
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    Frames(60);

    Restart();
    // Fetched again because the earlier controller belonged to the run that ended.
    const AudioController* audio = AudioController::Instance();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_TRUE(audio->MusicSource().Mute()) << "no music plays";
    EXPECT_TRUE(audio->IsSoundEnabled()) << "only music was switched off";
    ASSERT_TRUE(Tap("SettingsButton"));
    Frames(60);
    EXPECT_EQ(GameObject::Find("MusicButton")->GetComponent<Image>()->GetSprite(), Sprites::Get("buttonOff"));
    EXPECT_EQ(GameObject::Find("SoundButton")->GetComponent<Image>()->GetSprite(), Sprites::Get("button"));
}

}  // namespace
