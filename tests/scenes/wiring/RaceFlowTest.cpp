// The race physics in the running game: the game controller's steps reach the physics plane
// (bodies back to the pool and ramps mirrored at Start, bodies running at Race, finished at
// Score), and a lone racer at the shipped tuning rides every shipped track in 30 to 60 seconds.
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/Movement.h"
#include "race/TrackController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "save/SaveController.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/RacePrefabs.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/EngineTest.h"
#include "support/GameFlowTest.h"
#include "support/TempFolder.h"

#include <fmt/format.h>

namespace {

class RaceFlow : public GameFlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        RegisterMainScene([] { RacePrefabs::AddPhysicsController(*GameObject::Create("PhysicsController")); });
        points = PhysicsCharacter::PointRaised().Add([](PointType) {});
        trophies = PhysicsCharacter::TrophyRaised().Add([](TrophyType) {});
    }
    void TearDown() override {
        PhysicsCharacter::PointRaised().Remove(points);
        PhysicsCharacter::TrophyRaised().Remove(trophies);
        GameFlowTest::TearDown();
    }

    EventSubscription points;
    EventSubscription trophies;
};

TEST_P(RaceFlow, ALoneRacerRidesTheTrackInThirtyToSixtySeconds) {
    SaveSettings saved = SaveController::Load();
    saved.TotalTrackLevel = GetParam();
    SaveController::Save(saved);
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    ASSERT_TRUE(FramesUntil([] { return GameController::Instance() && GameController::Instance()->GameState() == GameState::Start; }, 20));
    PhysicsController& plane = *PhysicsController::Instance();
    const Track& track = *TrackController::Instance()->Track();
    EXPECT_EQ(plane.Ramps().size(), track.Slide()->Ramps().size()) << "the ramps were mirrored onto the plane";

    // What player control will do at Start: the player's racer and its body near the top.
    GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
    racer->SetTag("Player");
    Movement& movement = *racer->GetComponent<Movement>();
    PhysicsCharacter& body = *plane.AddPhysicsCharacter(movement, false, 10);
    Frames(30);
    EXPECT_EQ(movement.CurrentNodeIndex(), 11) << "waiting at the start line";

    GameController::Instance()->SetGameState(GameState::Race);
    int frames = 0;
    ASSERT_TRUE(FramesUntil([&] { return ++frames, movement.IsFinishLineReached(); }, 60 * 70));
    EXPECT_GE(frames / 60.0f, 30);
    EXPECT_LE(frames / 60.0f, 60);

    GameController::Instance()->SetGameState(GameState::Score);
    EXPECT_TRUE(body.IsPlayerFinished());
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceFlow, ::testing::Range(1, 9), [](const auto& info) { return fmt::format("Track{:02}", info.param); });

}  // namespace
