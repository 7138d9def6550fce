// The screens in a real window (Xvfb in tests): the start menu, the race HUD with racers'
// labels and the results with the double-points popup are drawn over a bright stand-in
// for the 3D scene, and each screen's texts are checked to put ink on screen. With
// SPLASHDOWN_SCREENSHOT_DIR set, every checked frame is also written there as a PPM file.
#include "ScreensTestSupport.h"
#include "support/FrameReadback.h"
#include "support/SteadyWindow.h"
#include "support/TestWindow.h"

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/NimboMgr.h"
#include "race/Track.h"
#include "racers/Character.h"
#include "save/SaveController.h"
#include "scenes/wiring/TrackScenes.h"
#include "screens/AudioAction.h"
#include "screens/IronTubeView.h"
#include "screens/PlayerPositionView.h"
#include "screens/RaceProgressView.h"
#include "screens/SkinsView.h"
#include "support/PublishingTestSettings.h"

#include <SDL.h>

#include <cstdlib>
#include <set>

class ScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &TestWindow();
        ASSERT_TRUE(backend->IsOpen()) << "no window: " << backend->Error();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        steady = std::make_unique<SteadyWindow>(*backend);
        Engine::Initialize(*steady);
        ASSERT_TRUE(SceneRenderer::Install());
        RenderSettings::Reset();
        UiSystem::Install();
        frame.Install();
        WireGameFlow();
        ScoreSource::SetStandIn(&score);
        RaceSource::SetStandIn(&race);
        TaskSource::SetStandIn(&tasks);
        tasks.Set(0, "Jump off 5 water ramps", 0, 3, 5, 2);
        RegisterMainScene();
    }

    void TearDown() override {
        if (isResized) SDL_SetWindowSize(static_cast<SDL_Window*>(backend->NativeWindow()), 540, 960);
        GameFlow::UnbindAll();
        ScoreSource::SetStandIn(nullptr);
        RaceSource::SetStandIn(nullptr);
        TaskSource::SetStandIn(nullptr);
        if (backend && backend->IsOpen()) {
            Engine::Shutdown();
            SceneRenderer::Uninstall();
            RenderSettings::Reset();
            TimeControl::Reset();
            InputFeed::Reset();
            ApplicationControl::Reset();
        }
        Preferences::Close();
    }

    // The first shipped track under the sun, seen from behind a racer on its long straight.
    void Scenery() {
        const auto content = LoadStoredTrack(1);
        ASSERT_TRUE(content) << "the first shipped track does not load (see the log)";
        track = &BuildTrackScene(content);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetClipPlanes(0.3f, 1000);
        const Vector3 forward = (Node(chaseNode + 1) - Node(chaseNode)).Normalized();
        eye->GetTransform().SetPosition(Node(chaseNode) + Normal(chaseNode) * 6 - forward * 10);
        eye->GetTransform().LookAt(Node(chaseNode) + forward * 20, Normal(chaseNode));
    }
    Vector3 Node(int i) const { return (*track->Slide()->Nodes())[static_cast<size_t>(i)].Position(); }
    Vector3 Normal(int i) const { return (*track->Slide()->Nodes())[static_cast<size_t>(i)].Normal(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame();
    }

    void Reach(GameState state) {
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        Frames(2);
        Scenery();
        for (GameState s : {GameState::Start, GameState::Race, GameState::Score}) {
            if (static_cast<int>(s) > static_cast<int>(state)) break;
            GameController::Instance()->SetGameState(s);
            Frames(1);
        }
    }

    // An active object by name, or "Root/Child/..." below an active root.
    static GameObject* FindPath(const std::string& name) {
        const size_t slash = name.find('/');
        GameObject* root = GameObject::Find(name.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* child = root->GetTransform().Find(name.substr(slash + 1));
        return child ? &child->GetGameObject() : nullptr;
    }

    // Pixels of the text's rectangle that change when the text is switched off: what it draws.
    int InkOf(const std::string& name) {
        GameObject* go = FindPath(name);
        Text* text = go ? go->GetComponentInChildren<Text>() : nullptr;
        if (!text) {
            ADD_FAILURE() << "no text " << name;
            return 0;
        }
        Frames(1);
        const std::vector<uint8_t> with = frame.Pixels();
        text->SetEnabled(false);
        Frames(1);
        text->SetEnabled(true);
        const Rect r = text->GetRectTransform().ScreenRect();
        int changed = 0;
        const std::vector<uint8_t>& without = frame.Pixels();
        const int width = frame.Width();
        for (int y = std::max(0, int(r.y)); y < std::min(frame.Height(), int(r.YMax())); ++y) {
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.XMax())); ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                changed += std::abs(int(with[i]) - int(without[i])) + std::abs(int(with[i + 1]) - int(without[i + 1])) +
                               std::abs(int(with[i + 2]) - int(without[i + 2])) >
                           60;
            }
        }
        Frames(1);
        return changed;
    }

    void ExpectInk(std::initializer_list<const char*> names, int atLeast = 80) {
        for (const char* name : names) EXPECT_GT(InkOf(name), atLeast) << name;
    }

    const uint8_t* At(Vector2 pixel) const { return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)); }

    // Saves the next frame as a PNG file when a folder for screenshots is given.
    static void Save(const std::string& name) {
        const char* folderName = std::getenv("SPLASHDOWN_SCREENSHOT_DIR");
        if (!folderName) return;
        Screenshot::Request(std::string(folderName) + "/" + name + ".png");
        Frames(1);
    }

    // Three opponents down the slide ahead of the camera, each with its label over it.
    void AddOpponentLabels() {
        const int spots[] = {chaseNode + 8, chaseNode + 14, chaseNode + 22};
        for (int i = 0; i < 3; ++i) {
            GameObject* racer = GameObject::Create("Opponent");
            racer->GetTransform().SetPosition(Node(spots[i]) + Normal(spots[i]) * 0.3f);
            OpponentPositionView* label = BuildOpponentLabel(racer->GetTransform(), PositionTextType::Position);
            ASSERT_NE(label, nullptr);
            label->racePosition = [i] { return i == 0 ? 1 : i + 2; };
            label->SetOpponentType(i == 1 ? "Defensive" : "Rusher");
            label->GetGameObject().SetName("OpponentLabel" + std::to_string(i));
        }
    }

    // The window at another size, as a player drags it; the tests' own size comes back after.
    void ResizeWindow(int width, int height) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(backend->NativeWindow()), width, height);
        isResized = true;
        Frames(3);
    }

    static ViewController* Views() { return ViewController::Instance(); }
    static RaceProgressView* Progress() { return Object::FindFirstObjectByType<RaceProgressView>(true); }

    SdlBackend* backend = nullptr;
    std::unique_ptr<SteadyWindow> steady;
    static constexpr int chaseNode = 200;
    Track* track = nullptr;
    TempFolder folder;
    FakeScore score;
    FakeRace race;
    FakeTasks tasks;
    FrameReadback frame;
    bool isResized = false;
};

TEST_F(ScreensRenderTest, StartMenu) {
    score.totalPoints = 12480;
    SaveController::AddPoints(600);  // the speed and points upgrades' 500, not boost's 725
    SaveController::SetUpgradeLevel(1, 4);
    RegisterMainScene([](GameController& game) { game.gameSettings.UpgradeBasePrice = 500; });
    Reach(GameState::Start);
    Progress()->Enable(false);  // as scoring does when the race is set up
    Progress()->ShowRacePosition(false);
    Frames(70);
    Save("start");
    ExpectInk({"Title", "Tagline", "TotalPointsNumber", "RaceButtonLabel", "SkinsButtonLabel", "TasksButtonLabel",
               "TrackNumber"});
    const uint8_t* face = At(RectTransform::Of(*GameObject::Find("RaceButton"))->ScreenCenter() + Vector2(0, 40));
    EXPECT_LT(face[0], 120);
    EXPECT_GT(face[1], 160) << "the race button is green";

    for (const char* upgrade : {"SpeedUpgradeView", "BoostUpgradeView", "PointsUpgradeView"}) {
        SCOPED_TRACE(upgrade);
        const std::string button = std::string(upgrade) + "/" + upgrade + "Button/";
        ExpectInk({(button + "UpgradeTitle").c_str(), (button + "UpgradeDescription").c_str(),
                   (button + "UpgradePrice/UpgradePriceText").c_str(), (button + "UpgradeLevelBadge/UpgradeLevel").c_str()},
                  40);
    }
    EXPECT_EQ(FindPath("BoostUpgradeView/BoostUpgradeViewButton/UpgradeDescription")->GetComponent<Text>()->GetText(), "+6%");
    // The speed upgrade can be bought: a blue face; the dearer boost is dimmed grey.
    const uint8_t* speed = At(RectTransform::Of(*GameObject::Find("SpeedUpgradeViewButton"))->ScreenCenter() + Vector2(-60, 0));
    const uint8_t* boost = At(RectTransform::Of(*GameObject::Find("BoostUpgradeViewButton"))->ScreenCenter() + Vector2(-60, 0));
    EXPECT_GT(int(speed[2]) - int(speed[0]), 150) << "blue";
    EXPECT_GT(int(speed[2]) - int(speed[0]), int(boost[2]) - int(boost[0]) + 60) << "grey";
}

TEST_F(ScreensRenderTest, RaceHudWithRacerLabels) {
    score.racePoints = 340;
    race.livePosition = 2;
    race.node = 40;
    race.progress = {{0.4f, true}, {0.55f, false}, {0.3f, false}, {0.2f, false}};
    Reach(GameState::Start);
    Progress()->Enable(false);
    GameController::Instance()->SetGameState(GameState::Race);
    Progress()->ShowRacePosition(true);

    AddOpponentLabels();
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition(Node(chaseNode + 3) + Normal(chaseNode + 3) * 0.3f);
    auto* playerLabel = Object::FindFirstObjectByType<PlayerPositionView>();
    playerLabel->SetTarget(&player->GetTransform(), {0, 1.5f, 0});
    Frames(70);
    playerLabel->ShowEearnedPoints(25);
    Frames(12);
    Save("race");
    ExpectInk({"RacePointsNumber", "PositionText", "OpponentLabel0", "OpponentLabel1", "EarnedPoints"});
    EXPECT_EQ(GameObject::Find("PositionText")->GetComponent<Text>()->GetText(), "2nd");

    // The bar is filled to the player's share of the slide.
    const Rect bar = RectTransform::Of(*GameObject::Find("ProgressBarFill"))->ScreenRect();
    const uint8_t* filled = At({bar.x + bar.width * 0.15f, bar.Center().y});
    const uint8_t* empty = At({bar.x + bar.width * 0.8f, bar.Center().y});
    EXPECT_GT(filled[1], 180) << "aqua fill";
    EXPECT_LT(empty[1], 160) << "dark track";
}

TEST_F(ScreensRenderTest, ResultsAndTheDoublePointsPopup) {
    score.position = 2;
    score.raceOver = true;
    score.nonMultiplied = 120;
    score.racePoints = 360;
    score.totalPoints = 2400;
    race.Field(1);
    Reach(GameState::Score);
    Frames(100);  // the podium has counted up; the popup is due at 2.1 s
    Save("results");
    ExpectInk({"ResultText", "TipText"});
    for (int row = 1; row <= 8; ++row) {
        GameObject* go = GameObject::Find("Row" + std::to_string(row));
        ASSERT_NE(go, nullptr);
        EXPECT_GT(InkOf("Row" + std::to_string(row)), 80) << "row " << row;
    }
    Frames(60);
    ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::DoublePoints));
    Frames(60);
    Save("double");
    ExpectInk({"Points", "TotalPointsNumber", "DoubleButtonLabel", "CollectButtonLabel", "Title"});
}

TEST_F(ScreensRenderTest, LoadingScreenAndPopups) {
    Reach(GameState::Loading);
    Frames(70);
    Save("loading");
    ExpectInk({"LoadingView/Title", "LoadingText"});

    GameController::Instance()->SetGameState(GameState::Start);
    Frames(70);
    struct Popup {
        PopupViewState state;
        const char* root;
        std::vector<std::string> texts;
    };
    const Popup popups[] = {
        {PopupViewState::Exit, "ExitPopup", {"Panel/Title", "Panel/Body", "Panel/StayButton/StayButtonLabel", "Panel/ExitButton/ExitButtonLabel"}},
        {PopupViewState::Pause, "PausePopup", {"Panel/Title", "Panel/ResumeButton/ResumeButtonLabel", "Panel/HomeButton/HomeButtonLabel"}},
        {PopupViewState::Tasks,
         "TasksPopup",
         {"Panel/Title", "Panel/NewTasksIn", "Panel/TasksTime", "Panel/TaskRow1/Description", "Panel/TaskRow1/Progress",
          "Panel/TaskRow3/Reward", "Panel/DailySkinText", "Panel/TasksNextButton/TasksNextButtonLabel",
          "TrophyBalance/TrophyBalanceNumber"}},
        {PopupViewState::StaticTutorial,
         "StaticTutorialPopup",
         {"Panel/Title", "Panel/ControlsHeading/Text", "Panel/TouchRow/Text", "Panel/KeysRow/Text", "Panel/GamepadRow/Text",
          "Panel/RulesHeading/Text", "Panel/RampsRow/Text", "Panel/BoostersRow/Text", "Panel/BumpsRow/Text",
          "Panel/HowToPlayOkButton/HowToPlayOkButtonLabel"}},
    };
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.root);
        Views()->ShowPopupView(popup.state);
        Frames(70);
        Save(popup.root);
        for (const std::string& text : popup.texts) EXPECT_GT(InkOf(std::string(popup.root) + "/" + text), 80) << text;
        Views()->HidePopupView();
        Frames(70);
    }
}

// The settings popup with its switches on and off and its privacy column both ways, and the
// rate-us prompt over the results.
TEST_F(ScreensRenderTest, TheSettingsPopupAndTheRateUsPrompt) {
    Reach(GameState::Start);
    Frames(70);
    Views()->ShowPopupView(PopupViewState::Settings);
    Frames(70);
    Save("settings_links");
    ExpectInk({"SettingsPopup/Panel/Title", "MusicButtonLabel", "SoundButtonLabel", "VibrationButtonLabel",
               "PrivacyPolicyButtonLabel", "TermsOfUseButtonLabel", "MoreGamesButtonLabel", "RateUsButtonLabel"});
    EXPECT_EQ(GameObject::Find("PrivacySettingsButton"), nullptr);
    EXPECT_EQ(GameObject::Find("LeaderboardButton"), nullptr);

    // A switch that is on is a lit blue face; off, it is unlit.
    const Vector2 music = RectTransform::Of(*GameObject::Find("MusicButton"))->ScreenCenter();
    const Vector2 face = music + Vector2(0, RectTransform::Of(*GameObject::Find("MusicButton"))->ScreenRect().height * 0.4f);
    const int litBlue = At(face)[2];
    for (const char* name : {"MusicButton", "SoundButton"}) {
        GameObject::Find(name)->GetComponent<AudioAction>()->ToggleAudio();
    }
    Frames(2);
    Save("settings_off");
    EXPECT_LT(At(face)[2], litBlue - 60) << "the unlit face is darker";
    EXPECT_GT(At(face)[2], At(face)[0] + 40) << "and still blue";
    Views()->HidePopupView();
    Frames(70);

    // With the services' privacy settings, that one button replaces the policy and the terms.
    NimboMgr::settings = PublishingTestSettings();
    NimboWrapper* nimbo = NimboWrapper::Instance();
    nimbo->InitializeNimboCore();
    for (int i = 0; i < 600 && !NimboWrapper::IsNimboReady; ++i) Frames(1);
    ASSERT_TRUE(NimboWrapper::IsNimboReady);
    Views()->ShowPopupView(PopupViewState::Settings);
    Frames(70);
    Save("settings_privacy");
    ExpectInk({"PrivacySettingsButtonLabel", "MoreGamesButtonLabel", "RateUsButtonLabel"});
    EXPECT_EQ(GameObject::Find("PrivacyPolicyButton"), nullptr);
    Views()->HidePopupView();
    Frames(70);

    Views()->ShowPopupView(PopupViewState::RateUs);
    Frames(70);
    Save("rateus");
    ExpectInk({"RateUsPopup/Panel/Title", "RateUsPopup/Panel/Body", "RateUsRateButtonLabel", "RateUsLaterButtonLabel",
               "RateUsNeverButtonLabel"});
    const uint8_t* star = At(RectTransform::Of(*GameObject::Find("Star3"))->ScreenCenter());
    EXPECT_GT(star[0], 200);
    EXPECT_GT(star[1], 150);
    EXPECT_LT(star[2], 120) << "gold stars";
}

namespace {

// Pixels inside `r` that differ between two frames by more than a glint.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const Rect& r) {
    int changed = 0;
    for (int y = std::max(0, int(r.y)); y < int(r.YMax()); ++y) {
        for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.XMax())); ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            changed += std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) +
                           std::abs(int(a[i + 2]) - int(b[i + 2])) >
                       60;
        }
    }
    return changed;
}

Rect ScreenRectOf(GameObject* go) { return go ? RectTransform::Of(*go)->ScreenRect() : Rect(); }

}  // namespace

// The shop over the start menu: the preview racer drawn by its own camera into the stage, the
// page label, the tube buttons with their patterns, then a locked skin, the iron-tube page with
// its countdown, the unlock animation under way and the new-skin popup with the icon painted
// from the skin's look.
TEST_F(ScreensRenderTest, TheShopWithItsPreviewRacerAndTheNewSkinPopup) {
    score.totalTrophies = 160;
    SaveController::SetIronTubeAsUsed();  // ridden today: its page counts down to midnight
    RegisterMainScene([](GameController& game) { game.gameSettings.CharacterScale = 1; });
    Reach(GameState::Start);
    Frames(30);
    const int cameras = SceneRenderer::LastFrameStats().cameras;
    Views()->ShowPopupView(PopupViewState::Skins);
    Frames(70);
    Save("shop");
    EXPECT_EQ(SceneRenderer::LastFrameStats().cameras, cameras + 1) << "the preview camera draws while the shop is open";
    ExpectInk({"SkinsPopup/Panel/Title", "SkinsPageLabel", "SkinsTrophiesNumber", "SkinsSelectButtonLabel",
               "SkinsUnlockButtonLabel", "SkinsUnlockPrice"});
    EXPECT_EQ(GameObject::Find("SkinsPageLabel")->GetComponent<Text>()->GetText(), "1/9");
    auto* shop = Object::FindFirstObjectByType<SkinsView>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->skinCharacter);

    // The preview racer: what the stage shows with it and without it.
    const Rect stage = ScreenRectOf(FindPath("SkinsPopup/Panel/Stage/Preview"));
    Frames(1);
    const std::vector<uint8_t> with = frame.Pixels();
    shop->skinCharacter->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_GT(Changed(with, frame.Pixels(), frame.Width(), stage), stage.width * stage.height / 20)
        << "the preview racer fills a good part of the stage";
    shop->skinCharacter->GetGameObject().SetActive(true);
    Frames(1);
    // Starter Joe's first tube is red and white: its button shows the stripes.
    const Rect swatch = ScreenRectOf(GameObject::Find("SkinsTubeButton0Pattern"));
    int red = 0, white = 0;
    for (int y = int(swatch.y) + 4; y < int(swatch.YMax()) - 4; y += 2) {
        for (int x = int(swatch.x) + 4; x < int(swatch.XMax()) - 4; x += 2) {
            const uint8_t* p = frame.At(x, y);
            red += p[0] > 200 && p[1] < 110;
            white += p[0] > 220 && p[1] > 220 && p[2] > 220;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);

    shop->MoveIndex(1);  // Bald Diver, locked
    Frames(20);
    Save("shop-locked");
    EXPECT_TRUE(FindPath("SkinsSelectLock") != nullptr) << "the equip button shows its lock";
    shop->MoveIndex(-1);
    shop->MoveIndex(-1);  // the iron tube's page
    Frames(20);
    Save("shop-iron-tube");
    ExpectInk({"IronTubeTitle", "SkinsWatchAndTryButtonLabel", "IronTubeTimer", "IronTubeTimerLabel"});
    const uint8_t* steel = At({stage.x + 12, stage.YMax() - 12});
    EXPECT_LT(int(steel[0]) + steel[1] + steel[2], 300) << "the iron tube's page has its dark backdrop";

    shop->MoveIndex(1);
    shop->UnlockRandomSkin();
    Frames(160);  // into the last, swelling step of the animation
    ASSERT_TRUE(shop->IsSkinUnlockAnimationActive());
    Save("shop-unlocking");
    Frames(40);
    ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::SkinUnlock));
    Frames(70);
    Save("skin-unlock");
    ExpectInk({"SkinUnlockPopup/Panel/Title", "SkinName", "SkinUnlockEquipButtonLabel"});
    // The icon is the racer itself over its badge: far more than the badge's one colour.
    const Rect icon = ScreenRectOf(GameObject::Find("SkinIcon"));
    std::set<uint32_t> colours;
    for (int y = int(icon.y); y < int(icon.YMax()); y += 3) {
        for (int x = int(icon.x); x < int(icon.XMax()); x += 3) {
            const uint8_t* p = frame.At(x, y);
            colours.insert((p[0] / 16) << 8 | (p[1] / 16) << 4 | p[2] / 16);
        }
    }
    EXPECT_GT(colours.size(), 40u) << "the icon is painted from the skin's look";
    Views()->HidePopupView();
    Frames(70);
    EXPECT_EQ(SceneRenderer::LastFrameStats().cameras, cameras) << "a closed shop draws nothing";
}

// After a run of lost races the results offer the iron tube, its preview on the steel backdrop.
TEST_F(ScreensRenderTest, TheIronTubeOffer) {
    score.raceOver = true;
    RegisterMainScene([](GameController& game) { game.gameSettings.CharacterScale = 1; });
    Reach(GameState::Score);
    Frames(10);
    Views()->HideViews();
    Views()->ShowPopupView(PopupViewState::IronTube);
    Frames(70);
    Save("iron-tube-offer");
    ExpectInk({"IronTubePopup/Panel/Title", "IronTubePopup/Panel/IronTubeOfferText", "IronTubeWatchAndTryButtonLabel",
               "IronTubeNoThanksButtonLabel"});
    auto* offer = Object::FindFirstObjectByType<IronTubeView>(true);
    const Rect stage = ScreenRectOf(FindPath("IronTubePopup/Panel/Stage/Preview"));
    Frames(1);
    const std::vector<uint8_t> with = frame.Pixels();
    offer->skinCharacter->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_GT(Changed(with, frame.Pixels(), frame.Width(), stage), stage.width * stage.height / 20);
}

// The pause popup a second after the pause: fully drawn although the game's clock stands
// still, and the opponents' labels gone from over and beside it.
TEST_F(ScreensRenderTest, APauseShowsThePopupWholeAfterASecondWithoutTheRacersLabels) {
    Reach(GameState::Race);
    AddOpponentLabels();
    Frames(30);
    EXPECT_GT(InkOf("OpponentLabel1"), 20) << "the labels show in the race";
    Object::FindFirstObjectByType<PauseAction>()->TogglePause();
    ASSERT_TRUE(GameController::Instance()->IsGamePaused());
    Frames(60);
    Save("pause");
    ViewBehaviour& pause = *Views()->GetPopupView(PopupViewState::Pause);
    EXPECT_FLOAT_EQ(pause.GetComponent<CanvasGroup>()->Alpha(), 1);
    const uint8_t* panel = At(RectTransform::Of(*FindPath("PausePopup/Panel"))->ScreenCenter() + Vector2(0, 150));
    EXPECT_GT(panel[0], 240) << "the white panel, not a faint one";
    EXPECT_GT(panel[2], 240);
    ExpectInk({"PausePopup/Panel/Title", "PausePopup/Panel/ResumeButton/ResumeButtonLabel"});
    for (const char* label : {"OpponentLabel0", "OpponentLabel1", "OpponentLabel2"}) EXPECT_EQ(InkOf(label), 0) << label;

    Object::FindFirstObjectByType<PauseAction>()->TogglePause();
    Frames(90);
    EXPECT_GT(InkOf("OpponentLabel1"), 20) << "back with the race";
}

// The results and the double-points popup in the smallest and the largest window a player may
// use: no counter over a row, no racer's label over the screen.
TEST_F(ScreensRenderTest, ResultsInTheSmallestAndLargestWindowKeepCountersAndLabelsOffTheRows) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{360, 640}, Case{1080, 1920}, Case{800, 1000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ResizeWindow(c.width, c.height);
        ASSERT_EQ(Screen::Width(), c.width);
        score.position = 2;
        score.raceOver = true;
        score.racePoints = 360;
        score.totalPoints = 124800;
        race.Field(1);
        Reach(GameState::Race);
        AddOpponentLabels();
        Frames(30);
        GameController::Instance()->SetGameState(GameState::Score);
        Frames(200);  // the popup opens at 2.1 s and fades in
        ASSERT_TRUE(Views()->IsPopupViewActive(PopupViewState::DoublePoints));
        Save("results-" + std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<Rect> counters;
        for (const char* name : {"DoublePointsPopup/TotalPoints", "ScoreView/ResultText"}) {
            GameObject* counter = FindPath(name);
            ASSERT_NE(counter, nullptr) << name;
            counters.push_back(RectTransform::Of(*counter)->ScreenRect());
        }
        for (int row = 1; row <= 8; ++row) {
            const Rect rowRect = RectTransform::Of(*FindPath("ScoreView/Row" + std::to_string(row)))->ScreenRect();
            for (const Rect& counter : counters) EXPECT_FALSE(rowRect.Overlaps(counter)) << "row " << row;
            EXPECT_GT(rowRect.y, 0) << "row " << row << " on screen";
            EXPECT_LT(rowRect.YMax(), static_cast<float>(c.height));
        }
        for (const char* label : {"OpponentLabel0", "OpponentLabel1", "OpponentLabel2"}) EXPECT_EQ(InkOf(label), 0) << label;
    }
}
