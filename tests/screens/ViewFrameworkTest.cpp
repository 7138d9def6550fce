// The view framework on the game's own screens: fades and their timing, view switching,
// the popup bookkeeping with its saves and sounds, and the back-key table.
#include "ScreensTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "save/SaveController.h"
#include "screens/ViewFader.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Steps the game's real screens frame by frame and checks the view controller's fades, its record
// of the current popup, and the saves and sounds that hiding causes. A test first brings the game
// to a state, since sounds depend on it, then shows, hides or switches views and reads the result
// from the view, the saved settings or the sound log. Opacity is read from the canvas group of the
// view's fader, so a view passed here must have one. Fading views remain active objects, which is
// why being active and being shown are checked separately.
float AlphaOf(ViewBehaviour& view) { return view.GetComponent<ViewFader>()->Group()->Alpha(); }

}  // namespace

TEST_F(ScreensTest, AFadeEasesOutOverFiftyThreeFramesAndAFadingViewCountsAsHidden) {
    Reach(GameState::Start);
    ViewBehaviour& pause = *Views()->GetPopupView(PopupViewState::Pause);
    Views()->ShowPopupView(PopupViewState::Pause);
    EXPECT_NEAR(AlphaOf(pause), 1.0f / 12, 1e-4f) << "the first step covers 5/60 of the way at once";
    int frames = 0;
    // The cap turns a fade that never completes into a failed count instead of an endless loop.
    while (AlphaOf(pause) < 1 && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 53);
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Pause));

    Views()->HidePopupView();
    EXPECT_TRUE(pause.IsActive()) << "still active while it fades out";
    EXPECT_TRUE(pause.IsFadingOut());
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::Pause)) << "hidden from the first frame of the fade";
    EXPECT_FALSE(pause.GetComponent<CanvasGroup>()->Interactable());
    // The fade-out takes as long as the fade-in: the view is still there after 52 frames and gone
    // by 54.
    Frames(52);
    EXPECT_TRUE(pause.IsActive());
    Frames(2);
    EXPECT_FALSE(pause.IsActive());
    EXPECT_FALSE(pause.IsFadingOut());
}

TEST_F(ScreensTest, SwitchingToTheCurrentViewFadesItBackInFromTransparent) {
    Reach(GameState::Start);
    ViewBehaviour& start = *Views()->GetView(ViewState::Start);
    // Longer than the 53-frame fade, so the view is fully opaque before the switch and the drop to
    // 1/12 below can only come from a restarted fade.
    Frames(60);
    ASSERT_FLOAT_EQ(AlphaOf(start), 1);
    Views()->SwitchView(ViewState::Start);
    EXPECT_TRUE(start.IsActive());
    EXPECT_FALSE(start.IsFadingOut()) << "the fade-in stopped the fade-out";
    EXPECT_NEAR(AlphaOf(start), 1.0f / 12, 1e-4f);
    Frames(60);
    EXPECT_FLOAT_EQ(AlphaOf(start), 1);

    // The previous full-screen view fades out and goes; an instant enable keeps the opacity.
    ViewBehaviour& loading = *Views()->GetView(ViewState::Loading);
    // At least 120 frames have passed since the start view took over, far more than a fade needs.
    EXPECT_FALSE(loading.IsActive());
    loading.GetComponent<ViewFader>()->Group()->SetAlpha(0.4f);
    loading.Enable(true);
    EXPECT_TRUE(loading.IsActive());
    EXPECT_FLOAT_EQ(AlphaOf(loading), 0.4f);
}

TEST_F(ScreensTest, EveryStateAndPopupTheGameShowsHasItsView) {
    Load();
    for (ViewState state : {ViewState::Loading, ViewState::Start, ViewState::Race, ViewState::Score}) {
        EXPECT_NE(Views()->GetView(state), nullptr) << ToString(state);
    }
    // Walks the enum by value, so it relies on StaticTutorial being the last popup and on there
    // being no gaps; a popup added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(PopupViewState::StaticTutorial); ++i) {
        EXPECT_NE(Views()->GetPopupView(static_cast<PopupViewState>(i)), nullptr)
            << ToString(static_cast<PopupViewState>(i));
    }
    EXPECT_TRUE(Views()->GetView(ViewState::Loading)->IsActive());
    EXPECT_FALSE(Views()->GetView(ViewState::Start)->IsActive());
}

TEST_F(ScreensTest, PopupsStackVisiblyButOnlyTheNewestIsCurrent) {
    Reach(GameState::Start);
    Views()->ShowPopupView(PopupViewState::Settings);
    Views()->ShowPopupView(PopupViewState::Skins);
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Settings));
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins));
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Skins);

    // Closing the unlock popup returns onto the shop without showing it again.
    Views()->ShowPopupView(PopupViewState::SkinUnlock);
    // The first argument names the popup to close, the second the one that becomes current.
    Views()->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Skins);
    EXPECT_FALSE(Views()->IsPopupViewActive(PopupViewState::SkinUnlock));
    EXPECT_TRUE(Views()->IsPopupViewActive(PopupViewState::Skins));

    // Called without arguments while Skins is current, it takes down Settings underneath as well.
    Views()->HidePopupView();
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::None);
    for (PopupViewState state : {PopupViewState::Settings, PopupViewState::Skins}) {
        EXPECT_FALSE(Views()->IsPopupViewActive(state));
    }
}

TEST_F(ScreensTest, HidingSavesExceptForPauseAndDebugAndSoundsOnlyOutsideLoading) {
    struct Case {
        PopupViewState popup;
        bool saves;
    };
    const Case cases[] = {{PopupViewState::Settings, true},
                          {PopupViewState::Tasks, true},
                          {PopupViewState::Pause, false},
                          {PopupViewState::Debug, false},
                          {PopupViewState::None, false}};
    Reach(GameState::Start);
    int race = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.popup));
        // Changes the count in memory only, to a value not used before, so finding it in the store
        // proves that this hide saved. Settings stores 11 and Tasks 12; Pause sets 13, but the
        // store still holds 12.
        Game()->SaveSettings().TotalRaceAmount = ++race;
        // The sound log keeps growing across cases, so its length is noted here and that many
        // entries are cut off below, leaving the sounds of this show and hide.
        const size_t before = SoundsPlayed().size();
        Views()->ShowPopupView(c.popup);
        Views()->HidePopupView();
        EXPECT_EQ(SaveController::Load().TotalRaceAmount == race, c.saves);
        std::vector<SoundType> sounds = SoundsPlayed();
        sounds.erase(sounds.begin(), sounds.begin() + static_cast<std::ptrdiff_t>(before));
        // None has no view to show or hide, so it stays silent; a real popup gives one click on
        // showing and one cancel on hiding.
        if (c.popup == PopupViewState::None) {
            EXPECT_THAT(sounds, IsEmpty());
        } else {
            EXPECT_THAT(sounds, ElementsAre(SoundType::UIClick, SoundType::UICancel));
        }
    }
}

TEST_F(ScreensTest, NoPopupSoundsWhileLoadingAndUnregisteredRequestsChangeNothing) {
    Load();
    Views()->ShowPopupView(PopupViewState::Settings);
    Views()->HidePopupView();
    // Has to be checked before entering Start, where the same calls do make sounds.
    EXPECT_THAT(SoundsPlayed(), IsEmpty());

    EnterState(GameState::Start);
    Views()->ShowPopupView(PopupViewState::Pause);
    // None has no registered view, so the request is dropped as a whole and the popup already open
    // stays current.
    Views()->HidePopupView(PopupViewState::None, PopupViewState::Pause);
    EXPECT_EQ(Views()->CurrentPopupViewState(), PopupViewState::Pause) << "the unregistered hide is skipped";
}
