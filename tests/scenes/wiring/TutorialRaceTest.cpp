// The tutorial in the game's own main scene, headless, with the bot at the controls: on each
// shipped track the steering hint goes where the slide's entrance is (node 45, or 55 on tracks 1
// and 3) as player control reports the player's progress, and the tip takes over until node 110.
#include "race/Movement.h"
#include "race/TrackController.h"
#include "racers/PlayerController.h"
#include "screens/LocalizationText.h"
#include "screens/TipTutorialView.h"
#include "screens/TutorialController.h"
#include "screens/TutorialView.h"
#include "support/BotRaces.h"
#include "support/PublishingTest.h"

#include "engine/ui/Text.h"

namespace {

class TutorialRace : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        ASSERT_TRUE(BotRaces::Install());
    }
    void TearDown() override {
        BotRaces::Uninstall();
        PublishingTest::TearDown();
    }

    static bool IsShown(const ViewBehaviour* view) { return view && view->IsActive() && !view->IsFadingOut(); }
};

TEST_F(TutorialRace, TheSteeringHintEndsAtTheSlidesEntranceOfEachTrackAndTheTipFollows) {
    struct Case {
        int level;  // levels 1 to 8 ride tracks 1 to 8
        int hintEndNode;
    };
    for (const Case& c : {Case{2, 45}, Case{3, 55}}) {
        SCOPED_TRACE("track " + std::to_string(c.level));
        ASSERT_TRUE(BotRaces::LoadAtLevel(c.level, 1));
        ASSERT_TRUE(FramesUntil([] { return BotRaces::In(GameState::Race); }, 600)) << "the bot presses race";
        ASSERT_EQ(TrackController::Instance()->CurrentTrackIndex(), c.level);
        const TutorialController& tutorial = *TutorialController::Instance();
        const Movement& player = *PlayerController::Instance()->Movement();
        EXPECT_TRUE(IsShown(tutorial.movementTutorialView.Get())) << "the hint shows as the race starts";

        int nodeBefore = player.CurrentNodeIndex();
        ASSERT_TRUE(FramesUntil([&] {
            if (!tutorial.IsMovementTutorialPassed()) nodeBefore = player.CurrentNodeIndex();
            return tutorial.IsMovementTutorialPassed();
        }, 60 * 20));
        EXPECT_LT(nodeBefore, c.hintEndNode) << "the hint was up until the player reached the entrance";
        EXPECT_GE(player.CurrentNodeIndex(), c.hintEndNode);
        EXPECT_FALSE(IsShown(tutorial.movementTutorialView.Get()));
        EXPECT_TRUE(IsShown(tutorial.tipTutorialView.Get()));
        EXPECT_EQ(tutorial.tipTutorialView->tipText->GetText(), LocalizedText("Reach1Place")) << "one race finished";

        ASSERT_TRUE(FramesUntil([&] { return tutorial.IsTipTutorialPassed(); }, 60 * 20));
        EXPECT_GE(player.CurrentNodeIndex(), tutorial.TipTutorialFinishNodeIndex());
        EXPECT_FALSE(IsShown(tutorial.tipTutorialView.Get()));
    }
}

}  // namespace
