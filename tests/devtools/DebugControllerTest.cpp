// The developer tools' clock and camera switches in the whole game: slow motion and a stopped
// clock with single steps, the game's own pause left alone, and the free camera flying in place
// of the race camera's follow until it is switched off.
#include "devtools/DebugController.h"
#include "devtools/DebugSwitches.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "racers/PlayerController.h"
#include "support/DevToolsGame.h"

namespace {

// Runs a started race frame by frame and checks what the developer switches do to the game clock,
// the player's distance and the race camera. Tests write the shared DebugSwitches and then call
// Frames, since a switch has its effect only once frames have run. SetUp must reach the race
// first, because the tests read the player and camera instances of the running game.
class DebugControllerTest : public DevToolsGame {
protected:
    void SetUp() override {
        DevToolsGame::SetUp();
        ToStartMenu();
        StartRace();
    }
    static DebugSwitches& Switches() { return DebugSwitches::Current(); }
    static float Distance() { return PlayerController::Instance()->Movement()->DistanceCovered(); }
};

TEST_F(DebugControllerTest, SlowMotionSlowsTheClockAndSwitchingItOffRestoresIt) {
    Switches().isSlowMotion = true;
    Switches().slowMotionScale = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    const double before = Time::TimeSinceStart();
    // Sixty frames make one second of real time, so at scale 0.25 game time grows by 60 / 60 *
    // 0.25 = 0.25 s.
    Frames(60);
    EXPECT_NEAR(Time::TimeSinceStart() - before, 0.25, 0.02) << "a quarter of a second of game time a second";
    Switches().isSlowMotion = false;
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(DebugControllerTest, AStoppedClockMovesOnePhysicsStepPerStep) {
    Switches().isStopped = true;
    Frames(2);
    // The baseline is taken only after two frames, so that movement from before the stop took hold
    // is not counted.
    const float stopped = Distance();
    Frames(10);
    EXPECT_EQ(Distance(), stopped) << "nothing moves while stopped";
    DebugController::Step();
    Frames(1);
    const float stepped = Distance();
    EXPECT_GT(stepped, stopped) << "one step moves the racers";
    Frames(10);
    EXPECT_EQ(Distance(), stepped) << "and only one";
    Switches().isStopped = false;
    Frames(2);
    EXPECT_GT(Distance(), stepped);
}

TEST_F(DebugControllerTest, TheGamesOwnPauseIsLeftToTheGame) {
    Switches().isSlowMotion = true;
    Frames(1);
    Game().PauseGame();
    Frames(5);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "slow motion does not resume a paused race";
    Game().UnpauseGame();
    Frames(1);
    // Compared with the switch's own scale, because this test never sets one.
    EXPECT_FLOAT_EQ(Time::TimeScale(), Switches().slowMotionScale);
}

TEST_F(DebugControllerTest, TheFreeCameraFliesInPlaceOfTheFollowUntilSwitchedOff) {
    CameraController& follow = *CameraController::Instance();
    // A reference, so later reads of eye see the camera as it has moved; start and forward below
    // are copies from before the flight.
    Transform& eye = follow.Camera()->GetTransform();
    Switches().isFreeCamera = true;
    Frames(1);
    EXPECT_FALSE(follow.Enabled()) << "the race camera stops following";
    const Vector3 start = eye.Position();
    const Vector3 forward = eye.Forward();
    InputFeed::KeyDown(KeyCode::I);
    Frames(30);
    InputFeed::KeyUp(KeyCode::I);
    const Vector3 flown = eye.Position() - start;
    // The dot product counts only travel along the first view direction: more than 3 units in 30
    // frames, or over 6 a second.
    EXPECT_GT(Vector3::Dot(flown, forward), 3.0f) << "forward along the view, half a second at its speed";
    Switches().isFreeCamera = false;
    Frames(1);
    EXPECT_TRUE(follow.Enabled()) << "the follow takes over again";
}

}  // namespace
