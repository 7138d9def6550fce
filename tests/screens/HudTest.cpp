// The race HUD and the screens around it: the place and its animations, the progress bar
// and its markers, the refresh period, the racers' labels, the start menu's total and the
// loading bar.
#include "ScreensTestSupport.h"

#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/LoadingView.h"
#include "screens/PlayerPositionView.h"
#include "screens/RaceProgressView.h"
#include "screens/RaceView.h"
#include "screens/WidgetAnimator.h"

namespace {

// The tests set the fixture's score and race values, enter a game state, let frames run or call
// UpdateView directly, then read the texts, fills and markers that the views produced. Values
// meant for a view's first refresh are set before the state is entered. Progress() looks the view
// up again at each call and dereferences it unchecked, so a test must load the scene through Reach
// before using it. The label tests build their own racers and cameras and check opacity, scale and
// overlap.
RaceProgressView& Progress() { return *Object::FindFirstObjectByType<RaceProgressView>(true); }

}  // namespace

// Both places start at 8, so the first step finds no change and must set no trigger. A smaller
// number is a better place: 8 to 6 triggers Increase, 6 to 7 triggers Decrease.
TEST_F(ScreensTest, ThePlaceAnimatesOnlyWhenItChangesAndEndsOnTheFinalPlace) {
    score.position = 8;  // scoring starts the player last
    race.livePosition = 8;
    Reach(GameState::Start);
    Progress().Enable(false);
    EXPECT_EQ(TextOf("TrackNumber"), "4");
    EnterState(GameState::Race);
    WidgetAnimator& animator = *Progress().positionAnimator;
    struct Step {
        int live;
        const char* text;
        const char* trigger;  // empty: none
    };
    const Step steps[] = {{8, "8th", ""}, {6, "6th", "Increase"}, {6, "6th", ""}, {7, "7th", "Decrease"}, {1, "1st", "Increase"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        race.livePosition = step.live;
        Progress().UpdateView();
        EXPECT_EQ(TextOf("PositionText"), step.text);
        // The trigger is read before any frame runs, while it is still pending; the frames below
        // then use it up, so the next step starts with no clip playing.
        EXPECT_EQ(animator.PendingTrigger(), step.trigger);
        Frames(40);  // the clip plays out
        EXPECT_EQ(animator.PlayingClip(), "");
    }
    // Once the race is over the final place from scoring counts, not the live order.
    score.raceOver = true;
    // The two sources differ on purpose: 3rd can only come from scoring, as the live order would
    // give 5th.
    score.position = 3;
    race.livePosition = 5;
    Progress().UpdateView();
    EXPECT_EQ(TextOf("PositionText"), "3rd");
    EnterState(GameState::Score);
    score.position = 2;
    Progress().UpdateView();
    EXPECT_EQ(TextOf("PositionText"), "3rd") << "the results leave it alone";
}

TEST_F(ScreensTest, TheBarFollowsThePlayerDuringTheRaceWithAMarkerPerRacer) {
    race.node = 25;
    // The entry flagged true is the player's and moves playerMarker. The other two fill
    // opponentMarkers in list order, so 0.5 goes to marker 0 and 0.1 to marker 1, and marker 2 has
    // no racer and is switched off.
    race.progress = {{0.25f, true}, {0.5f, false}, {0.1f, false}};
    Reach(GameState::Start);
    Progress().Enable(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Progress().progressFill->FillAmount(), 0) << "only during the race";
    EnterState(GameState::Race);
    EXPECT_FLOAT_EQ(Progress().progressFill->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(Progress().playerMarker->AnchorMin().x, 0.25f);
    const auto& markers = Progress().opponentMarkers;
    EXPECT_FLOAT_EQ(markers[0]->AnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(markers[1]->AnchorMin().x, 0.1f);
    EXPECT_TRUE(markers[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(markers[2]->GetGameObject().ActiveSelf());
    race.nodes = 0;  // no slide loaded: the bar keeps its last fill
    Frames(1);
    EXPECT_FLOAT_EQ(Progress().progressFill->FillAmount(), 0.25f);
}

// The points are already 10 when the race starts, yet the text still reads 0 after 15 frames and
// changes by the 19th. A refresh made at once on showing the view would fail the first check.
TEST_F(ScreensTest, TheRacePointsRefreshOnePeriodAfterTheViewIsShownAndPop) {
    Reach(GameState::Start);
    score.racePoints = 10;
    EnterState(GameState::Race);
    Frames(15);
    EXPECT_EQ(TextOf("RacePointsNumber"), "0");
    Frames(4);
    EXPECT_EQ(TextOf("RacePointsNumber"), "10");
    EXPECT_EQ(Object::FindFirstObjectByType<RaceView>()->pointsAnimator->PlayingClip(), "Pop");
}

TEST_F(ScreensTest, OpponentLabelsShowThePlaceOrNicknameAndFadeByDistance) {
    Reach(GameState::Race);
    GameObject* racer = GameObject::Create("Opponent");
    OpponentPositionView* label = BuildOpponentLabel(racer->GetTransform(), PositionTextType::Position);
    ASSERT_NE(label, nullptr);
    int place = 3;
    bool nearFinish = false;
    // The callbacks hold references to the two locals, so changing place or nearFinish is enough
    // for the next UpdateView to see it.
    label->racePosition = [&place] { return place; };
    label->isNearFinishLine = [&nearFinish] { return nearFinish; };
    label->UpdateView();
    EXPECT_EQ(label->positionText->GetText(), "3rd") << "no type tag unless the opponent sets one";
    // Only the first two letters of the type reach the label: Rusher gives (Ru).
    label->SetOpponentType("Rusher");
    label->UpdateView();
    EXPECT_EQ(label->positionText->GetText(), "3rd (Ru)");
    nearFinish = true;
    // The place changes together with the flag, so a label that still followed the order would now
    // read 1st (Ru).
    place = 1;
    label->UpdateView();
    EXPECT_EQ(label->positionText->GetText(), "3rd (Ru)") << "kept near the finish line";
    label->positionTextType = PositionTextType::NickName;
    label->SetOpponentNickName("Wave");
    nearFinish = false;
    label->UpdateView();
    EXPECT_EQ(label->positionText->GetText(), "Wave");

    // The first argument is the squared distance: 25 stands for 5 units and 400 for 20. Opacity is
    // low close to the camera, full at 20 units and down to half at 50 units (2500).
    EXPECT_FLOAT_EQ(label->OpacityAt(25, 0), 0.1875f);
    EXPECT_FLOAT_EQ(label->OpacityAt(2500, 0), 0.5f);
    EXPECT_FLOAT_EQ(label->OpacityAt(1250, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(label->OpacityAt(400, 0), 1);

    // Seen from the main camera 5 units away (the label hangs 1.5 above the racer).
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // The racer's -1.5 cancels the label's 1.5 offset, leaving the label exactly 5 units ahead of
    // the camera at the origin. The squared distance is then 25, so the drawn alpha must match the
    // first OpacityAt check.
    racer->GetTransform().SetPosition({0, -1.5f, 5});
    Frames(1);
    EXPECT_NEAR(label->positionText->GetColor().a, 0.1875f, 1e-4f);

    GameObject& labelObject = label->GetGameObject();
    Object::Destroy(racer);
    Frames(2);
    // The label is looked up by name because its pointer is no longer valid once the racer's
    // destruction has been carried out.
    EXPECT_EQ(GameObject::Find("OpponentLabel"), nullptr) << "the label goes with its racer";
    (void)labelObject;
}

TEST_F(ScreensTest, NameTagsShrinkWithDistanceKeepOffEachOtherAndShowOnlyOverTheRace) {
    Reach(GameState::Start);
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // Three racers one behind the other, straight ahead: their tags would sit on one spot.
    std::vector<OpponentPositionView*> tags;
    // With the height offset cancelled, the three tags lie on the camera's axis and project to the
    // same point, so only moving or hiding tags can separate them.
    for (const float distance : {10.0f, 10.5f, 30.0f}) {
        GameObject* racer = GameObject::Create("Opponent");
        racer->GetTransform().SetPosition({0, -1.5f, distance});
        OpponentPositionView* tag = BuildOpponentLabel(racer->GetTransform(), PositionTextType::NickName);
        ASSERT_NE(tag, nullptr);
        tag->SetOpponentNickName("Wave");
        tag->UpdateView();
        tags.push_back(tag);
    }
    EXPECT_FLOAT_EQ(tags[0]->ScaleAt(10), 1) << "full size near the camera";
    EXPECT_FLOAT_EQ(tags[0]->ScaleAt(28), 0.5f);
    EXPECT_FLOAT_EQ(tags[0]->ScaleAt(500), tags[0]->minScale) << "never smaller than the limit";

    CanvasGroup* layer = GameObject::Find("RacerLabels")->GetComponent<CanvasGroup>();
    Frames(30);
    // The exact 0 and 1 need the layer's fade to be over, hence the frames run before each check.
    EXPECT_EQ(layer->Alpha(), 0) << "never on the start menu";
    Game()->SetGameState(GameState::Race);
    Frames(60);
    EXPECT_EQ(layer->Alpha(), 1);
    std::vector<Rect> shown;
    // Hidden tags are left out, since they take no room on screen; the pairwise check below
    // compares each shown pair once.
    for (OpponentPositionView* tag : tags) {
        if (tag->IsShown()) shown.push_back(tag->TagRect(0));
    }
    EXPECT_TRUE(tags[0]->IsShown()) << "the nearest keeps its place; the others move up or go";
    EXPECT_LT(shown.size(), tags.size()) << "three tags on one spot cannot all show";
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(shown[i].Overlaps(shown[j])) << i << " and " << j;
    }
    EXPECT_LT(RectTransform::Of(tags[2]->GetGameObject())->LocalScale().x, 0.6f) << "the far one is smaller";

    Views()->ShowPopupView(PopupViewState::Pause);
    Frames(60);
    EXPECT_EQ(layer->Alpha(), 0) << "gone under a popup";
}

TEST_F(ScreensTest, TheEarnedPointsStayOnScreenWhenThePlayerRidesByAnEdge) {
    Reach(GameState::Race);
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* racer = GameObject::Create("Player");
    auto* label = Object::FindFirstObjectByType<PlayerPositionView>();
    label->SetTarget(&racer->GetTransform(), {0, 1.5f, 0});
    RectTransform& rt = *RectTransform::Of(label->GetGameObject());
    const Vector2 canvas = rt.GetCanvas()->Size();
    // The first two positions push the label towards the left and right edges at eye height. The
    // third puts it at height 6.5, 10 units ahead, to test the upper limit.
    for (const Vector3 at : {Vector3(-6, -1.5f, 10), Vector3(6, -1.5f, 10), Vector3(0, 5, 10)}) {
        racer->GetTransform().SetPosition(at);
        Frames(1);
        const Vector2 p = rt.CanvasPosition();
        EXPECT_GE(p.x, 240) << "room for the popped-up points on the left";
        EXPECT_LE(p.x, canvas.x - 240) << "and on the right";
        EXPECT_LE(p.y, canvas.y - 260) << "and above, where the points rise";
    }
}

TEST_F(ScreensTest, ThePlayerLabelPopsEachAwardAndTheStartMenuShowsTheTotal) {
    score.totalPoints = 1234;
    Reach(GameState::Start);
    EXPECT_EQ(TextOf("TotalPointsNumber"), "1234");
    auto* label = Object::FindFirstObjectByType<PlayerPositionView>();
    // The award gets a plus sign, and the trigger is read at once, before a frame can consume it.
    label->ShowEearnedPoints(10);
    EXPECT_EQ(label->earnedPointsText->GetText(), "+10");
    EXPECT_EQ(label->earnedPointsAnimator->PendingTrigger(), "Show");
}

TEST_F(ScreensTest, TheLoadingBarEasesTowardTheLoad) {
    int percent = 50;
    // The query reads percent by reference, so raising it to 100 later moves the bar's target
    // without a new binding.
    GameFlow::Bind(FlowQuery::TrackLoadPercent, [&percent]() -> std::optional<int> { return percent; });
    Load();
    auto* loading = Object::FindFirstObjectByType<LoadingView>();
    const float first = loading->progressFill->FillAmount();
    // A fill strictly between 0 and 0.5 shows that the bar has started moving but has not jumped
    // to the loaded share.
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.5f);
    percent = 100;
    Frames(60);
    EXPECT_GT(loading->progressFill->FillAmount(), 0.99f);
}
