// Racer bodies on real Box2D bodies, headless: target speed, steering, the band's edges, water
// ramp jumps, boosts, bumps from behind, the iron tube, passing, and what a finished racer
// still does. Tuning is the shipped content.
#include "RaceFixture.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Records what racers raise during a test: points and trophies from the racer class, surges from
// the race hook. The helpers lean on the clock CurrentBumpInputDisableTime(), which restarts at 0
// on a contact and counts up, so 0 means contact just now and a large value none lately.
class PhysicsCharacterTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // The events belong to the class, not to one racer, and the handlers capture this fixture,
        // so TearDown must remove them before the fixture goes; otherwise a later raise would call
        // into a destroyed object.
        pointSubscription = PhysicsCharacter::PointRaised().Add([this](PointType t) { points.push_back(t); });
        trophySubscription = PhysicsCharacter::TrophyRaised().Add([this](TrophyType t) { trophies.push_back(t); });
        surgeSubscription = RaceHooks::SpeedBoosterEffect().Add([this](float m) { surges.push_back(m); });
    }
    void TearDown() override {
        PhysicsCharacter::PointRaised().Remove(pointSubscription);
        PhysicsCharacter::TrophyRaised().Remove(trophySubscription);
        RaceHooks::SpeedBoosterEffect().Remove(surgeSubscription);
        RaceFixture::TearDown();
    }
    static std::string Sound(SoundType type) { return std::to_string(static_cast<int>(type)); }
    // A contact has just reset the racer's bump clock.
    static bool Bumped(const PhysicsCharacter& c) { return c.CurrentBumpInputDisableTime() == 0; }
    // The racer behind takes a booster and runs into the one ahead; true once they have met.
    bool StrikeFromBehind(PhysicsCharacter& behind) {
        // The boost itself scores when the striker is the player, so the records are cleared after
        // it and hold only what follows. 240 frames give the striker 4 s to close the gap.
        plane->AddSpeedBoostToCharacter(*behind.CharacterMovement());
        points.clear();
        trophies.clear();
        return FramesUntil([&] { return Bumped(behind); }, 240);
    }
    const GameSettings& Tuning() { return game->GameSettings(); }

    std::vector<PointType> points;
    std::vector<TrophyType> trophies;
    std::vector<float> surges;

private:
    EventSubscription pointSubscription, trophySubscription, surgeSubscription;
};

TEST_F(PhysicsCharacterTest, ALoneRacerReachesItsTargetSpeedWithinTwoSecondsAndHoldsIt) {
    LoadStraightTrack();
    struct Case {
        const char* what;
        float speed, upgrade;
        bool isIronTube;
        float target;
    };
    // The base speed is 60: 60 x 1.5 gives 90 and the iron tube's factor of 1.1 gives 66, while a
    // factor of 0 ends at the floor of 50, not at a standstill.
    const std::vector<Case> cases{
        {"the base speed", 1, 1, false, 60},
        {"a speed factor of 0 still targets the floor on the slide", 0, 1, false, 50},
        {"a speed upgrade", 1, 1.5f, false, 90},
        {"the iron tube", 1, 1, true, 66},
    };
    std::vector<PhysicsCharacter*> racers;
    // 400 nodes are 800 units. Over the test's 12 s the racer at 90 gains about 290 units on the
    // one at 66 ahead of it, so the bodies stay apart.
    for (size_t i = 0; i < cases.size(); ++i) {
        // Far apart, so that nobody catches up with anybody.
        PhysicsCharacter& c = AddRacer("Opponent", 50 + 400 * static_cast<int>(i), cases[i].isIronTube);
        c.SetSpeed(cases[i].speed);
        c.SetUpgradeSpeed(cases[i].upgrade);
        racers.push_back(&c);
    }
    StartRace();
    Frames(125);
    EXPECT_GE(Forward(*racers[0]), 0.95f * 60) << "95 % of the cruising speed after 2.1 s";
    // Another 5 s to settle, then the speed is checked in each of 300 frames, which catches
    // swinging around the target that one reading would miss.
    Frames(300);
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        for (size_t i = 0; i < cases.size(); ++i)
            ASSERT_NEAR(Forward(*racers[i]), cases[i].target, 0.6f) << cases[i].what << " at frame " << frame;
    }
    EXPECT_NEAR(X(*racers[0]), 0, 1e-3f) << "a straight slide pushes nobody sideways";
}

TEST_F(PhysicsCharacterTest, FromTrackLevel25TheIronTubeIsALittleFaster) {
    LoadStraightTrack();
    // The query captures level by reference and the value changes between the two AddRacer calls,
    // so the test also pins when the level is read: as the racer is set up, not during the race,
    // where both would see 25.
    int level = 24;
    GameFlow::Bind(FlowQuery::TotalTrackLevel, [&] { return std::optional<int>(level); });
    PhysicsCharacter& before = AddRacer("Opponent", 50, true);
    level = 25;
    PhysicsCharacter& from = AddRacer("Opponent", 450, true);
    StartRace();
    Frames(480);
    EXPECT_NEAR(Forward(before), 60 * Tuning().IronTubeSpeedMultiplier, 0.3f);
    EXPECT_NEAR(Forward(from), 60 * (Tuning().IronTubeSpeedMultiplier + from.Settings().ironTubeSpeedIncreaseAmount), 0.3f);
}

TEST_F(PhysicsCharacterTest, SteeringReachesTheRequestedSideAndStaysOnTheSlide) {
    LoadStraightTrack();
    PhysicsCharacter& left = AddRacer("Player", 50);
    PhysicsCharacter& right = AddRacer("Opponent", 400);
    StartRace();
    Frames(60);
    int frames = 0;
    // Steering is asked for again each frame; the count stops the loop if the side is not reached.
    // Half a second is 30 frames at 60 a second.
    for (; frames < 60 && left.CharacterMovement()->RawHorizontal() < 0.95f; ++frames) {
        plane->MovePhysicsCharacterHorizontally(*left.CharacterMovement(), 1);
        plane->MovePhysicsCharacterHorizontally(*right.CharacterMovement(), -1);
        Frames(1);
    }
    EXPECT_LT(frames * Step, 0.5f) << "from the centre line to the side in under half a second";
    EXPECT_NEAR(right.CharacterMovement()->RawHorizontal(), -left.CharacterMovement()->RawHorizontal(), 1e-4f)
        << "a negative delta steers toward horizontal -1 the same way";
    // No more steering from here, so the racer coasts on its sideways speed. Past the edge the raw
    // value grows by 1 a unit, so 2 means one unit beyond the side.
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, left.CharacterMovement()->RawHorizontal());
    }
    EXPECT_LT(widest, 2) << "released at full sideways speed it rides at most a unit up the wall";
    EXPECT_THAT(left.CharacterMovement()->RawHorizontal(), ::testing::AllOf(::testing::Gt(0.75f), ::testing::Le(1.0f)))
        << "and settles at the side it was steered to";

    // Compared with no frame in between, since a step of physics could change the velocity by
    // itself.
    const Vector2 before = Body(left).Velocity();
    plane->MovePhysicsCharacterHorizontally(*left.CharacterMovement(), 0.009f);
    EXPECT_EQ(Body(left).Velocity(), before) << "a delta below 0.01 is ignored";
}

TEST_F(PhysicsCharacterTest, ARacerPushedBeyondTheEdgeComesBack) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50);
    StartRace();
    Frames(60);
    const float y = Body(p).Position().y;
    struct Case {
        float x, rawHorizontal;
    };
    // x and horizontal have opposite signs. At the edge the value is 1 or -1, and beyond it the
    // overshoot in units is added: -C - 0.5 gives 1.5.
    for (const Case& c : {Case{-C, 1}, Case{-C - 0.5f, 1.5f}, Case{C + 0.5f, -1.5f}, Case{0, 0}}) {
        Body(p).SetPosition({c.x, y});
        // Without its sideways speed the body stays close to the set x during the one frame it
        // takes to update the value.
        Body(p).SetVelocity({0, Body(p).Velocity().y});
        Frames(1);
        EXPECT_NEAR(p.CharacterMovement()->RawHorizontal(), c.rawHorizontal, 1e-4f) << "at x = " << c.x;
    }
    Body(p).SetPosition({C + 2, Body(p).Position().y});
    Frames(1);
    EXPECT_TRUE(p.IsOverEdge());
    float farthest = X(p);
    ASSERT_TRUE(FramesUntil([&] {
        farthest = std::max(farthest, X(p));
        return X(p) < C;
    }, 60)) << "back inside within a second";
    EXPECT_LT(farthest, C + 2.5f);
    Frames(60);
    EXPECT_FALSE(p.IsOverEdge());
    EXPECT_LT(X(p), C);
    EXPECT_GT(X(p), C - 2) << "it comes back to the side, not across the slide";
}

TEST_F(PhysicsCharacterTest, ARampLaunchesTheRacerOverTheOnesBelowAndLandsItAfterTheJumpLength) {
    LoadStraightTrack(TrackFixture().Nodes(2000).Ramps({{300, 0}}));
    PhysicsCharacter& p = AddRacer("Player", 240);
    // A racer parked on the centre line just past the ramp, where the jump passes over it.
    PhysicsCharacter& parked = AddRacer("Opponent", 318);
    plane->InitializeRamps();
    p.SetEnabled(true);  // the parked racer stays kinematic at its start line

    const Ref<ParticleSystem> spray = p.CharacterMovement()->Settings().trailParticleSystems.at(0);
    ASSERT_TRUE(FramesUntil([&] { return p.IsOnRamp(); }, 300));
    EXPECT_TRUE(spray->IsEmitting()) << "the tube throws up spray on the water";
    EXPECT_THAT(Sounds(), ElementsAre(Sound(SoundType::WaterRamp)));
    EXPECT_THAT(surges, ElementsAre(0.9f));
    EXPECT_TRUE(points.empty()) << "points come at take-off";
    ASSERT_TRUE(FramesUntil([&] { return p.IsRampJumping(); }, 30));
    EXPECT_THAT(points, ElementsAre(PointType::WaterRamp));
    EXPECT_THAT(trophies, ElementsAre(TrophyType::WaterRamp));
    // The layer changes with the jump: 12 in the air, 11 again after landing, which is checked
    // below.
    EXPECT_EQ(p.GetGameObject().Layer(), 12);

    int airborne = 0;
    float highest = 0;
    while (p.IsRampJumping() && airborne < 200) {
        Frames(1);
        ++airborne;
        // Half a second in, so that the check falls well inside the flight.
        if (airborne == 30) {
            EXPECT_FALSE(spray->IsEmitting()) << "but none in the air";
        }
        highest = std::max(highest, p.CharacterMovement()->CurrentElevation());
    }
    EXPECT_NEAR(airborne * Step, Tuning().WaterRampJumpLength, 1.5f * Step);
    EXPECT_GT(highest, 4) << "a visible jump, well over a tube's height";
    EXPECT_EQ(p.GetGameObject().Layer(), 11);
    // The spray is read one frame after landing, so it has an update in which to resume.
    Frames(1);
    EXPECT_TRUE(spray->IsEmitting()) << "and again once down";
    EXPECT_THAT(Sounds(), ElementsAre(Sound(SoundType::WaterRamp), Sound(SoundType::Landing)));
    EXPECT_THAT(points, ElementsAre(PointType::WaterRamp, PointType::JumpOverOpponent)) << "passed in the air";
    EXPECT_LT(Body(p).Position().y, Body(parked).Position().y - 3) << "it came down past the parked racer";
    EXPECT_GE(p.CurrentBumpInputDisableTime(), 5) << "and never touched it";
}

TEST_F(PhysicsCharacterTest, ABoostSurgesForAboutASecondThenDecaysAndEnds) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50);
    PhysicsCharacter& o = AddRacer("Opponent", 600);
    StartRace();
    // Five seconds to settle, because the surge is measured against this speed.
    Frames(300);
    const float cruising = Forward(p);
    plane->AddSpeedBoostToCharacter(*p.CharacterMovement());
    plane->AddSpeedBoostToCharacter(*o.CharacterMovement());
    EXPECT_THAT(points, ElementsAre(PointType::SpeedBooster)) << "only the player's body raises it";
    EXPECT_THAT(trophies, ElementsAre(TrophyType::SpeedBooster));
    ASSERT_EQ(p.SpeedBoosts().size(), 1u);
    EXPECT_FLOAT_EQ(p.SpeedBoosts()[0].magnitude, Tuning().SpeedBoosterMultiplier);

    float peak = 0;
    int fast = 0, frames = 0;
    while (!p.SpeedBoosts().empty() && frames < 200) {
        Frames(1);
        ++frames;
        peak = std::max(peak, Forward(p));
        // The comparison adds 0 or 1, so fast counts the frames more than 10 above cruising; with
        // the tolerance that may be 0.65 to 1.35 s.
        fast += Forward(p) > cruising + 10;
    }
    EXPECT_NEAR(frames * Step, Tuning().SpeedBoosterDuration, 1.5f * Step) << "the boost ends after its duration";
    EXPECT_GT(peak, cruising * 1.25f) << "a clear surge";
    EXPECT_LT(peak, 100);
    EXPECT_NEAR(fast * Step, 1, 0.35f) << "well above cruising for about a second";
    Frames(180);
    EXPECT_NEAR(Forward(p), cruising, 1) << "back to cruising speed";
}

// Above the solver's old reach of 120 units a second: at the highest speed upgrade the racer cruises
// at 60 x 1.99, and a booster at the highest boost upgrade lifts it step by step as the
// acceleration and boost formulas say, with nothing cut off.
TEST_F(PhysicsCharacterTest, AtTheHighestUpgradesABoostedRacerGoesAsFastAsTheFormulasSay) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50);
    StartRace();
    plane->SetPlayerSpeed(1.99f);
    plane->SetPlayerBoost(2.98f);
    Frames(600);
    // With a maxSpeed of 60 this is 119.4; ten seconds of running come first so that the boost
    // starts from the settled speed.
    const float target = p.Settings().maxSpeed * 1.99f;
    EXPECT_NEAR(Forward(p), target, 0.6f) << "cruising at the upgraded target";

    plane->AddSpeedBoostToCharacter(*p.CharacterMovement());
    ASSERT_EQ(p.SpeedBoosts().size(), 1u);
    const float magnitude = p.SpeedBoosts()[0].magnitude;
    EXPECT_FLOAT_EQ(magnitude, Tuning().SpeedBoosterMultiplier * 2.98f);
    // The formulas, one physics step at a time: the gravity scale from the speed before the step,
    // then the boost's push, then gravity over the step.
    const float strength = Tuning().AccelerationMultiplier;
    // Gravity drives the racer forward along -y; the sign is turned so that forward counts as
    // positive.
    const float gravity = -Physics2D::Gravity().y;
    // The prediction takes the measured speed once and from then on feeds on itself, so an error
    // in a formula adds up over the steps instead of being corrected each frame. time is progress
    // through the boost, 0 to 1, not seconds.
    float expected = Forward(p), time = 0, peak = 0;
    for (int frame = 0; time < 1; ++frame) {
        // Below the target the scale shrinks to 0 as the speed nears it; above, it turns negative
        // and reaches -strength at twice the target. At 119.4 it is 0, and at 179.1, half-way to
        // 238.8, it is -strength / 2, so it brakes.
        const float scale = target > expected
                                ? Mathf::Lerp(strength * 0.9f * 1.99f, 0, expected / target)
                                : Mathf::Lerp(0, -strength, Mathf::InverseLerp(target, 2 * target, expected));
        // The boost's part is added whole for each step, while gravity is an acceleration and is
        // multiplied by Step. time moves on afterwards, so the first step uses the curve at 0.
        expected += p.Settings().speedBoostCurve.Evaluate(time) * magnitude + gravity * scale * Step;
        time += Step / Tuning().SpeedBoosterDuration;
        Frames(1);
        ASSERT_NEAR(Forward(p), expected, 0.01f * expected) << "frame " << frame;
        peak = std::max(peak, Forward(p));
    }
    EXPECT_GT(peak, 140) << "well past the old cap of 110";
}

TEST_F(PhysicsCharacterTest, UpgradesAndBoostsNeverTakeABodyPastTheSpeedLimit) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50, true);
    StartRace();
    plane->SetPlayerSpeed(1.99f);
    plane->SetPlayerBoost(2.98f);
    float fastest = 0;
    for (int i = 0; i < 600; ++i) {
        // Fifteen boosts in 600 frames, one every 40, on top of the iron tube and the highest
        // upgrades.
        if (i % 40 == 0) plane->AddSpeedBoostToCharacter(*p.CharacterMovement());
        Frames(1);
        fastest = std::max(fastest, Forward(p));
    }
    // Shows the racer did get fast, since a body that hardly moves would also pass the limit
    // check.
    EXPECT_GT(fastest, 100);
    EXPECT_LE(fastest, p.Settings().speedLimit + 3) << "the limit, plus at most one step of gravity";
}

TEST_F(PhysicsCharacterTest, AnOpponentStrikingThePlayerFromBehindIsABackBumpForThePlayer) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 100);
    // Four nodes are 8 units behind; both cruise at the same pace, so it takes the boost to bring
    // them together.
    PhysicsCharacter& o = AddRacer("Opponent", 96);
    StartRace();
    Frames(120);
    ASSERT_TRUE(StrikeFromBehind(o));
    const float before = Forward(p);
    // The speed before is read in the frame of contact; two steps more let the shove show in it.
    // The struck racer's clock is then about 0.03 s.
    Frames(2);
    const float shovedTo = Forward(p);

    EXPECT_THAT(points, ElementsAre(PointType::BackBump));
    EXPECT_THAT(trophies, ElementsAre(TrophyType::BackBump));
    EXPECT_EQ(p.PlayerBumpedByOpponentsAmount(), 1);
    EXPECT_EQ(game->PlayerBumpedByOpponents(), 1);
    EXPECT_EQ(game->OpponentsBumpedByPlayer(), 0) << "from the striker's side it is no back bump";
    EXPECT_EQ(effects->InstantiatedCount(), 2) << "spray from either side";
    EXPECT_THAT(Sounds(), ElementsAre(Sound(SoundType::Collision), Sound(SoundType::Grunt)));
    EXPECT_THAT(haptics.Played, ElementsAre(HapticKind::HeavyImpact));
    EXPECT_GT(shovedTo, before + 3) << "the struck racer is shoved ahead";
    EXPECT_LT(p.CurrentBumpInputDisableTime(), 0.1f);
}

TEST_F(PhysicsCharacterTest, ThePlayerStrikingAnOpponentFromBehindFlashesItAndCountsForThePlayer) {
    LoadStraightTrack();
    // Places are swapped against the test before: the struck racer is the opponent, so the back
    // bump is recorded on it and the player scores nothing.
    PhysicsCharacter& o = AddRacer("Opponent", 100);
    PhysicsCharacter& p = AddRacer("Player", 96);
    StartRace();
    Frames(120);
    ASSERT_TRUE(StrikeFromBehind(p));
    EXPECT_EQ(o.OpponentsBumpedByPlayerAmount(), 1);
    EXPECT_EQ(game->OpponentsBumpedByPlayer(), 1);
    EXPECT_EQ(game->PlayerBumpedByOpponents(), 0);
    EXPECT_TRUE(points.empty()) << "the opponent's back bump is not the player's to score";
    EXPECT_TRUE(o.CharacterMovement()->Settings().backBumpParticleSystem->IsPlaying()) << "the struck opponent's burst";
    EXPECT_THAT(haptics.Played, ElementsAre(HapticKind::HeavyImpact, HapticKind::LightImpact))
        << "heavy for the opponent's back bump, light for the player's own contact";
}

TEST_F(PhysicsCharacterTest, ASideBumpShovesClearlyAndSteeringReturnsSmoothly) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 100);
    PhysicsCharacter& o = AddRacer("Opponent", 300);
    StartRace();
    Frames(60);
    // Side by side at the same speed, so the contact comes from the player's steering alone.
    Body(o).SetPosition({2.0f, Body(p).Position().y});
    Body(o).SetVelocity(Body(p).Velocity());
    // A negative delta steers toward positive x, where the opponent sits.
    Steer(p, -0.6f, 1);
    ASSERT_TRUE(FramesUntil([&] { return Bumped(o); }, 30));
    const float struckAt = X(o);
    Frames(40);
    EXPECT_GT(X(o) - struckAt, 1.5f) << "a clear shove sideways";
    EXPECT_LT(X(o), C + 1);
    const float returnTime = o.BumpInputDisableTime();
    EXPECT_GT(returnTime, 0.5f);
    EXPECT_LE(returnTime, 2);

    // The player's steering fades back in over the same time: half-way it counts half.
    const float t = p.BumpInputDisableTime();
    ASSERT_TRUE(FramesUntil([&] { return p.CurrentBumpInputDisableTime() >= t / 2; }, 200));
    // Sideways speed is cleared so that the result comes from the one steering call: a full delta
    // gives -20, and at half the return time about -10.
    Body(p).SetVelocity({0, Body(p).Velocity().y});
    const float share = p.CurrentBumpInputDisableTime() / t;
    plane->MovePhysicsCharacterHorizontally(*p.CharacterMovement(), 1);
    EXPECT_NEAR(Body(p).Velocity().x, -20 * share, 1e-3f);
}

TEST_F(PhysicsCharacterTest, AnIronTubeBlocksTheStruckRacersSteeringForTenSecondsAndSlowsIt) {
    LoadStraightTrack();
    PhysicsCharacter& iron = AddRacer("Player", 100, true);
    PhysicsCharacter& struck = AddRacer("Opponent", 400);
    EXPECT_FLOAT_EQ(Body(iron).Mass(), 10);
    StartRace();
    Frames(200);
    // Just ahead of the iron tube, a little to one side.
    Body(struck).SetPosition({0.6f, Body(iron).Position().y - 8});
    Body(struck).SetVelocity(Body(iron).Velocity());
    plane->AddSpeedBoostToCharacter(*iron.CharacterMovement());
    ASSERT_TRUE(FramesUntil([&] { return Bumped(struck); }, 300));
    EXPECT_GE(struck.BumpInputDisableTime(), 10);
    EXPECT_LT(struck.CurrentIronTubeHitTime(), 0.1f);
    EXPECT_GT(iron.CurrentBumpInputDisableTime(), 3) << "the iron tube takes no bump";
    const Vector2 ironVelocity = Body(iron).Velocity();
    Frames(2);
    EXPECT_GT(std::fabs(Body(struck).Velocity().x), 15) << "flung aside";
    EXPECT_NEAR(Forward(iron), -ironVelocity.y, 3) << "the iron tube ploughs on";

    Frames(120);
    EXPECT_LT(Forward(struck), 55) << "the struck racer has lost speed";
    // The loop ends at 9.8 s, just short of the ten. Each round sets the sideways speed to 0.25, a
    // value that steering would overwrite, and asks for full steering; an unchanged 0.25 means the
    // request was blocked.
    while (struck.CurrentBumpInputDisableTime() < 9.8f) {
        Body(struck).SetVelocity({0.25f, Body(struck).Velocity().y});
        plane->MovePhysicsCharacterHorizontally(*struck.CharacterMovement(), 1);
        ASSERT_FLOAT_EQ(Body(struck).Velocity().x, 0.25f) << "no steering at " << struck.CurrentBumpInputDisableTime() << " s";
        Frames(1);
    }
    // Half a second takes the clock from 9.8 to about 10.3, past the block.
    Frames(30);
    Body(struck).SetPosition({0, Body(struck).Position().y});
    plane->MovePhysicsCharacterHorizontally(*struck.CharacterMovement(), 1);
    EXPECT_FLOAT_EQ(Body(struck).Velocity().x, -20) << "steering is back after ten seconds";
    Frames(60);
    EXPECT_GT(Forward(struck), 59) << "and so is its speed";
}

TEST_F(PhysicsCharacterTest, PlacesGainedInOneFrameCountOnePass) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50);
    // Two racers parked side by side, both passed in the same frame.
    PhysicsCharacter& left = AddRacer("Opponent", 120);
    PhysicsCharacter& right = AddRacer("Opponent", 120);
    // 3.5 to either side leaves the centre line free, and equal nodes mean the player overtakes
    // both at once, going from third to first.
    Body(left).SetPosition({3.5f, Body(left).Position().y});
    Body(right).SetPosition({-3.5f, Body(right).Position().y});
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(roster->GetPlayerRacePosition(), 3);
    ASSERT_TRUE(FramesUntil([&] { return roster->GetPlayerRacePosition() == 1; }, 600));
    // Time for a second point to arrive, if the two places were counted apart.
    Frames(30);
    EXPECT_THAT(points, ElementsAre(PointType::PassOpponent));
    EXPECT_THAT(trophies, ElementsAre(TrophyType::PassOpponent));
    EXPECT_GT(p.CurrentBumpInputDisableTime(), 5) << "nobody was touched";
}

TEST_F(PhysicsCharacterTest, WithoutScoringThePlayersEventsAreReportedAndDropped) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 50);
    PhysicsCharacter::PointRaised().Clear();
    PhysicsCharacter::TrophyRaised().Clear();
    LogCapture log;
    // One boost raises a point and a trophy, and with no handler left each logs the same message,
    // hence 2.
    p.SetSpeedBoost();
    EXPECT_EQ(log.Count("No ScoreController.Instance found when adding points from PhysicsCharacter"), 2);
}

TEST_F(PhysicsCharacterTest, AfterTheRaceBodiesStillMoveAndBumpButMakeNoSprayOrSound) {
    LoadStraightTrack();
    PhysicsCharacter& p = AddRacer("Player", 100);
    PhysicsCharacter& o = AddRacer("Opponent", 96);
    StartRace();
    Frames(120);
    // Disabled before the strike, so that the contact falls wholly after the finish.
    plane->Disable();
    EXPECT_TRUE(p.IsPlayerFinished());
    ASSERT_TRUE(StrikeFromBehind(o)) << "they still bump";
    EXPECT_EQ(effects->InstantiatedCount(), 0) << "but make no spray";
    EXPECT_TRUE(Sounds().empty());
    EXPECT_THAT(points, ElementsAre(PointType::BackBump)) << "the back bump still counts";
    EXPECT_GT(Forward(p), 50);
}

}  // namespace
