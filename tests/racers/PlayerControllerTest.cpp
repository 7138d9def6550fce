// tests/racers/PlayerControllerTest.cpp — player control on real bodies and the real loop: the
// finger's offset from a trailing anchor is the steering, presses in the screen's edge bands are
// ignored, the keys and the gamepad steer through the same path, the movement sound waits its
// delay, the finish ends the race once with the order saved, the crown follows the lead, and the
// iron tube lasts one race.
#include "racers/RaceFixture.h"

#include "engine/render/Camera.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int Finger = 1;
// Distances in the finish and crown tests are counted from this node, so the rivals keep their
// places behind or ahead of the player if it changes.
constexpr int StartNode = 10;

class PlayerControlTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // PlaneX has this size built into its numbers, so the two must change together. The frame
        // that follows lets the loop run once with the new size before the camera is made.
        InputFeed::SetScreenSize(480, 800);
        Frames(1);
        World::ConstructionScope scope;
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        // Half of this angle is the 30 degrees in PlaneX.
        camera->SetFieldOfView(60);
        GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
        racer->SetTag("Player");
        movement = racer->GetComponent<Movement>();
        player = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
        player->playerMovement = movement;
        player->playerInitialNodeIndex = StartNode;
        player->crown = &racer->GetTransform().Find("Tube/Upright/Crown")->GetGameObject();
        player->marker = &racer->GetTransform().Find("Tube/Upright/Marker")->GetGameObject();
        // The tests change the game state and leave the calls to the flow. These bindings lead its
        // steps to the real player controller and plane, while the race-over step just counts.
        GameFlow::Bind(FlowStep::PlayerInitialize, [this] { player->Initialize(); });
        GameFlow::Bind(FlowStep::PlayerEnable, [this] { player->Enable(); });
        GameFlow::Bind(FlowStep::PhysicsInitialize, [this] { plane->Initialize(); });
        GameFlow::Bind(FlowStep::PhysicsInitializeRamps, [this] { plane->InitializeRamps(); });
        GameFlow::Bind(FlowStep::PhysicsEnable, [this] { plane->Enable(); });
        GameFlow::Bind(FlowStep::ScoreSetRaceOver, [this] { ++raceOvers; });
    }
    void TearDown() override {
        // IsIronTube is read without an instance, so a tube left on would reach the next test. The
        // reset needs the player and the game, hence its place before the base TearDown.
        player->RestartGameWithIronTubeActive(false, false);
        RaceFixture::TearDown();
    }

    // Start puts the racers in place and Race lets them go. The default of 2000 nodes keeps the
    // finish far away from tests that are about steering.
    void Race(TrackFixture fixture = TrackFixture().Nodes(2000)) {
        LoadStraightTrack(fixture);
        game->SetGameState(GameState::Start);
        game->SetGameState(GameState::Race);
    }
    // Where on the steering plane (camera space x at one unit ahead) a pixel column lies.
    float PlaneX(float pixelX) const {
        // Column 240 is the middle of the screen and gives 0. Column 300 gives 60 / 240 = 0.25,
        // then 0.25 * tan(30°) * 0.6, about 0.087.
        const float ndc = (pixelX - 240) / 240;
        return ndc * std::tan(30 * Mathf::Deg2Rad) * 480.0f / 800.0f;
    }
    float Delta() const { return player->LastSteeringDelta(); }
    float Sensitivity() const { return game->GameSettings().InputSensitivity; }
    // Looks the body up afresh on each call, because a restart returns the bodies to the pool and
    // may pair the player with another one. It returns a reference, so a missing body has to end
    // in an exception.
    PhysicsCharacter& Body() const {
        for (const PhysicsController::Racer& r : plane->Racers())
            if (r.movement.Get() == movement) return *r.character;
        throw std::logic_error("the player has no body");
    }
    // The fixture lists sounds as text, so the enum value is turned into its number as a string
    // before counting.
    int MoveSounds() const {
        const std::string move = std::to_string(static_cast<int>(SoundType::Move));
        const std::vector<std::string> sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), move));
    }

    Camera* camera = nullptr;
    Movement* movement = nullptr;
    PlayerController* player = nullptr;
    int raceOvers = 0;
};

TEST_F(PlayerControlTest, SteeringIsTheFingersOffsetFromAnAnchorThatTrailsIt) {
    Race();
    InputFeed::TouchDown(Finger, {240, 400});
    Frames(1);
    EXPECT_EQ(Delta(), 0) << "a new touch starts without a jump";

    InputFeed::TouchMove(Finger, {300, 400});
    Frames(1);
    const float first = Delta();
    // The anchor still sits at the touch-down point here, so the whole 60 pixels count as
    // steering.
    EXPECT_NEAR(first, PlaneX(300) * Sensitivity(), 1e-3f) << "offset on the plane one unit before the camera";

    float previous = first;
    // With the finger at rest the anchor closes in on it, so each frame must steer less than the
    // one before and never swing past zero.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_GT(Delta(), 0);
        EXPECT_LT(Delta(), previous) << "a finger held still steers less and less";
        previous = Delta();
    }
    EXPECT_LT(previous, first * 0.01f);

    InputFeed::TouchUp(Finger, {300, 400});
    Frames(1);
    EXPECT_EQ(Delta(), 0);
    // The new finger lands 200 pixels left of the old one. An anchor kept from the first touch
    // would show up as a strong pull to the left.
    InputFeed::TouchDown(Finger + 1, {100, 400});
    Frames(1);
    EXPECT_EQ(Delta(), 0) << "the next touch starts afresh far from where the last one ended";
    const float before = movement->RawHorizontal();
    InputFeed::TouchMove(Finger + 1, {60, 400});
    Frames(1);
    // The swipe goes from -140 to -180 pixels off the middle, so the expected offset is -40 / 240
    // * 0.346, about -0.058 before sensitivity.
    EXPECT_NEAR(Delta(), (PlaneX(60) - PlaneX(100)) * Sensitivity(), 1e-3f);
    Frames(10);
    EXPECT_LT(movement->RawHorizontal(), before) << "a leftward swipe takes the racer toward -1";
}

TEST_F(PlayerControlTest, PressesInTheTopAndBottomBandsOfTheScreenAreIgnored) {
    struct Case {
        int height;
        float y;
        bool steers;
    };
    // The bands are 5 % of the height, measured against at least 640 pixels.
    const Case cases[] = {{480, 31, false}, {480, 33, true}, {480, 470, true},
                          {1000, 49, false}, {1000, 51, true}, {1000, 949, true}, {1000, 951, false}};
    Race();
    int finger = Finger;
    for (const Case& c : cases) {
        InputFeed::SetScreenSize(480, c.height);
        // A new finger id for each row keeps one case's touch from being taken for the next. The
        // width stays at 480, so the swipe is equally wide in all of them.
        InputFeed::TouchDown(++finger, {240, c.y});
        Frames(1);
        InputFeed::TouchMove(finger, {300, c.y});
        Frames(1);
        EXPECT_EQ(Delta() != 0, c.steers) << "height " << c.height << ", row " << c.y;
        InputFeed::TouchUp(finger, {300, c.y});
        Frames(1);
    }
}

TEST_F(PlayerControlTest, KeysAndGamepadSteerLikeAFingerSlidingAtTheKeySpeed) {
    struct Case {
        const char* name;
        std::function<void(bool)> hold;
        float tilt;  // 0: the stick's reading after its dead zone
    };
    const Case cases[] = {
        {"right arrow", [](bool down) { down ? InputFeed::KeyDown(KeyCode::RightArrow) : InputFeed::KeyUp(KeyCode::RightArrow); }, 1},
        {"D", [](bool down) { down ? InputFeed::KeyDown(KeyCode::D) : InputFeed::KeyUp(KeyCode::D); }, 1},
        {"left arrow", [](bool down) { down ? InputFeed::KeyDown(KeyCode::LeftArrow) : InputFeed::KeyUp(KeyCode::LeftArrow); }, -1},
        {"A", [](bool down) { down ? InputFeed::KeyDown(KeyCode::A) : InputFeed::KeyUp(KeyCode::A); }, -1},
        {"stick half right", [](bool down) { InputFeed::GamepadAxisValue(GamepadAxis::LeftX, down ? 0.5f : 0); }, 0},
        {"d-pad left", [](bool down) { InputFeed::GamepadButtonState(GamepadButton::DpadLeft, down); }, -1},
    };
    InputFeed::GamepadConnected(true);
    LoadStraightTrack();
    // A finger sliding at speed v leads its anchor by v / responsiveness once the anchor keeps pace.
    const GameSettings& s = game->GameSettings();
    // The anchor moves at responsiveness times its gap to the finger, and the gap stops growing
    // when that equals the finger's speed. At speed 2 and responsiveness 10, for example, the gap
    // settles at 0.2.
    const float fullTilt = player->keySteeringSpeed / s.InputResponsiveness * s.InputSensitivity;
    for (const Case& c : cases) {
        game->SetGameState(GameState::Start);  // each case from the centre of the start line
        game->SetGameState(GameState::Race);
        c.hold(true);
        Frames(1);
        EXPECT_EQ(Delta(), 0) << c.name << " starts without a jump";
        // The stick's reading is taken while it is held, since the dead zone makes it differ from
        // the 0.5 that was fed in.
        const float tilt = c.tilt != 0 ? c.tilt : Input::GetGamepadAxis(GamepadAxis::LeftX);
        // A reading close to 0 would make the expected steering 0 as well, and the comparison
        // below would prove little.
        EXPECT_GT(std::abs(tilt), 0.3f);
        // The gap needs time to settle, and the comparison allows 2 % of full tilt for what
        // remains.
        Frames(60);
        EXPECT_NEAR(Delta(), tilt * fullTilt, 0.02f * fullTilt) << c.name;
        // Multiplying by the tilt makes one check fit both sides: a racer at -0.2 with tilt -1
        // gives 0.2.
        EXPECT_GT(movement->RawHorizontal() * tilt, 0.05f) << c.name << " moves the racer that way";
        c.hold(false);
        Frames(1);
        EXPECT_EQ(Delta(), 0) << c.name << " released";
    }
}

TEST_F(PlayerControlTest, TheMovementSoundNeedsAFirmSwipeAndWaitsItsDelay) {
    Race();
    InputFeed::TouchDown(Finger, {240, 400});
    Frames(1);
    // A gentle drag stays below the sound's threshold.
    for (int i = 1; i <= 10; ++i) {
        // One pixel a frame, which leaves the finger at column 250, where the firm swipes start.
        InputFeed::TouchMove(Finger, {240.0f + i, 400});
        Frames(1);
    }
    EXPECT_EQ(MoveSounds(), 0);
    // A firm swipe sounds once, and again only after the delay.
    float x = 250;
    const auto swipe = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The finger jumps between columns 150 and 250, so each frame is a firm move and it
            // stays on the screen. An even number of frames brings it back to 250.
            x += i % 2 ? 100 : -100;
            InputFeed::TouchMove(Finger, {x, 400});
            Frames(1);
        }
    };
    swipe(20);
    EXPECT_EQ(MoveSounds(), 1);
    // At 60 frames a second the first 20 frames last a third of a second, inside the delay. With
    // 12 more there are 32, just over half a second.
    swipe(12);
    EXPECT_EQ(MoveSounds(), 2) << "0.5 s after the first";
}

TEST_F(PlayerControlTest, TheFinishEndsTheRaceOnceSavesTheOrderAndStopsSteering) {
    Race(TrackFixture().Nodes(StartNode + 60));
    // The rival starts at node 4, six nodes behind, so the player should finish first and head the
    // saved order.
    PhysicsCharacter& rival = AddRacer("Opponent", StartNode - 6);
    // This racer joins after the race has begun, so its movement and the plane have to be enabled
    // by hand.
    rival.CharacterMovement()->SetEnabled(true);
    plane->Enable();
    EXPECT_TRUE(player->crown->ActiveSelf()) << "the crown check runs at once and the player leads";
    EXPECT_FALSE(player->marker->ActiveSelf());

    // The finger is down before the finish and stays down, so the later move belongs to a live
    // touch and would steer if the race were still on.
    InputFeed::TouchDown(Finger, {240, 400});
    ASSERT_TRUE(FramesUntil([&] { return player->IsFinishLineReached(); }, 60 * 30));
    EXPECT_EQ(raceOvers, 1);
    ASSERT_EQ(roster->MovementsInSavedOrder().size(), 2u);
    EXPECT_EQ(roster->MovementsInSavedOrder().front().Get(), movement);
    InputFeed::TouchMove(Finger, {400, 400});
    Frames(30);
    EXPECT_EQ(Delta(), 0) << "no steering after the finish";
    EXPECT_EQ(raceOvers, 1);
}

TEST_F(PlayerControlTest, TheCrownGoesToWhoeverLeadsAtEachCheck) {
    Race();
    // The player was alone at the first check and held the crown. A rival 40 nodes ahead can take
    // it at a later check.
    PhysicsCharacter& rival = AddRacer("Opponent", StartNode + 40);
    rival.CharacterMovement()->SetEnabled(true);
    plane->Enable();
    // The delay is in seconds, so it is turned into frames. Two extra frames cover the fraction
    // cut off by the cast and the frame in which the check runs.
    Frames(static_cast<int>(player->positionCheckDelay * 60) + 2);
    EXPECT_FALSE(player->crown->ActiveSelf());
    EXPECT_TRUE(player->marker->ActiveSelf());
}

TEST_F(PlayerControlTest, TheIronTubeLastsOneRaceWhetherAskedForByTheShopOrTheSettings) {
    LoadStraightTrack();
    // The restart itself moves the game to Start, which is why the test loads a track without
    // calling Race.
    player->RestartGameWithIronTubeActive(true, false);
    EXPECT_EQ(game->GameState(), GameState::Start);
    EXPECT_TRUE(PlayerController::IsIronTube());
    EXPECT_TRUE(Body().IsIronTube());
    game->SetGameState(GameState::Race);
    EXPECT_FALSE(PlayerController::IsIronTube()) << "used up when the race starts";
    EXPECT_TRUE(Body().IsIronTube()) << "but ridden for this race";
    // The request was spent when the race began, so the next start hands out a body without the
    // tube.
    game->SetGameState(GameState::Start);
    EXPECT_FALSE(Body().IsIronTube());

    game->GameSettings().IsPlayerIronTube = true;
    // The game is already in Start. Setting it again must still run the start steps, or the new
    // setting would not reach the body.
    game->SetGameState(GameState::Start);
    EXPECT_TRUE(Body().IsIronTube());
    game->SetGameState(GameState::Race);
    EXPECT_FALSE(game->GameSettings().IsPlayerIronTube);
    game->SetGameState(GameState::Start);
    EXPECT_FALSE(Body().IsIronTube());
}

}  // namespace
