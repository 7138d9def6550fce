// Water ramps and speed boosters on the slide: the ramp's tilt on the plane, where the drawn
// parts sit (on the surface, exactly where racers ride), the booster's roll, and what a racer
// touching a booster gets.
#include "racers/RaceFixture.h"

#include "engine/core/Log.h"
#include "engine/math/MathTestUtil.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/physics3d/SphereTriggerVolume.h"
#include "race/Ramp.h"
#include "race/SpeedBooster.h"
#include "race/slidekit/SlideCrossSection.h"
#include "support/ScopedSubscription.h"

#include <gmock/gmock.h>

namespace {

// Checks slide elements against a second source for the same answer: hand-made quaternions, a
// Movement put at the same distance and horizontal position, or the events and records a touch
// leaves behind. The straight tracks have nodes 2 units apart, so node 38 lies at z = 76 and
// expected places can be worked out by hand. An element takes its place when
// ValidatePositionAndRotation runs, so the tests configure it first, call that, and then read
// transforms. Eps is the tolerance for positions; angles are compared with 0.01 instead.
constexpr float Eps = 1e-3f;

TEST(Ramp, ItsTiltOnThePlaneFollowsItsPlaceAcrossTheSlide) {
    struct Case {
        float horizontal, degrees;
    };
    // The tilt is 90 degrees times the horizontal place, with the place held to -1..1 first: 0.5
    // gives 45, and -3 counts as -1 and gives -90.
    for (const Case& c : {Case{0, 0}, Case{-1, -90}, Case{0.5f, 45}, Case{1, 90}, Case{-3, -90}}) {
        const Quaternion expected = Quaternion::AngleAxis(c.degrees, Vector3::Forward());
        EXPECT_LT(Quaternion::Angle(Ramp::RotationFor(c.horizontal), expected), 0.01f) << "h = " << c.horizontal;
    }
}

class SlideElementsTest : public RaceFixture {};

TEST_F(SlideElementsTest, DrawnRampsAndPadsSitOnTheSurfaceWhereRacersRide) {
    LoadStraightTrack(TrackFixture().Nodes(40).Ramps({{12, 0.5f}}).Boosters({{20, -0.4f}}));
    Track& track = *tracks->Track();
    GameObject* racer = Object::Instantiate(RacePrefabs::Racer());
    Movement& movement = *racer->GetComponent<Movement>();
    // Taken through the base type, so the ramp and the booster pass the same checks. They sit on
    // opposite sides, which would show up a lost sign.
    for (const Ref<SlideElement>& element : {track.Slide()->Ramps()[0], track.Slide()->SpeedBoosters()[0]}) {
        GameObject* look = GameObject::Create("Look", &element->GetTransform());
        element->SetSurfaceLook(&look->GetTransform());
        // Runs once the look is attached, because the checks below read where the look has been
        // put.
        element->ValidatePositionAndRotation();
        movement.InitializeOnTrack(track, element->ClosestNodeIndex());
        // The racer's distance is looked up at the element's own node, so both are asked for the
        // same point on the slide, one through SurfacePosition and one through Movement.
        const float distance = (*track.Slide()->NodeDistances())[static_cast<size_t>(element->ClosestNodeIndex())];
        movement.Move({distance, element->HorizontalPosition(), {0, 1}, 0, 0, 0, false, 0.5f, 1, 0.5f});
        EXPECT_TRUE(Near(element->SurfacePosition(), movement.WorldPosition(), Eps)) << element->GetGameObject().Name();
        EXPECT_TRUE(Near(look->GetTransform().Position(), element->SurfacePosition(), Eps));
        EXPECT_LT(Quaternion::Angle(look->GetTransform().Rotation(), element->SurfaceRotation()), 0.01f);
    }

    Ramp& past = *GameObject::Create("Late", &track.Slide()->GetTransform())->AddComponent<Ramp>();
    // Forty nodes are numbered 0 to 39, so 40 is past the end. The last segment runs from node 38
    // to 39, which gives index 38 and z = 38 * 2 = 76.
    past.Configure(40, 0);
    past.ValidatePositionAndRotation();
    EXPECT_EQ(past.GetRampIndex(), 38) << "clamped to the last segment, and kept";
    EXPECT_TRUE(Near(past.SurfacePosition(), Vector3(0, 0, 76), Eps)) << "on the centre line at node 38";
}

TEST_F(SlideElementsTest, ABoostersRollFollowsItsCurveOverTheWidthOfTheSlide) {
    LoadStraightTrack(TrackFixture().Nodes(40));
    SpeedBooster& booster = *GameObject::Create("Booster", &tracks->Track()->Slide()->GetTransform())->AddComponent<SpeedBooster>();
    // The curve is read at the horizontal place plus 1, so -1..1 covers its times 0..2, and the
    // result is multiplied by 1.5. At h = 1 the curve gives 20 and the roll is 30; at h = -1 it
    // gives 0.
    booster.SetRotationOffset(AnimationCurve::Linear(0, 0, 2, 20), 1.5f);
    for (const auto& [h, roll] : {std::pair{-1.0f, 0.0f}, std::pair{1.0f, 30.0f}}) {
        booster.Configure(10, h);
        booster.ValidatePositionAndRotation();
        // The pitch of 20 and the turn of 180 stay the same at both places; the roll is the part
        // that changes.
        const Quaternion expected = booster.SurfaceRotation() * Quaternion::Euler(20, 180, roll);
        EXPECT_LT(Quaternion::Angle(booster.GetTransform().Rotation(), expected), 0.01f) << "h = " << h;
    }
}

TEST_F(SlideElementsTest, EveryRacerOnABoosterIsBoostedAndThePlayerAlsoFeelsIt) {
    LoadStraightTrack(TrackFixture().Nodes(200).Boosters({{100, 0}}));
    // The cast holds because the fixture's one booster entry was created as a SpeedBooster.
    SpeedBooster& booster = static_cast<SpeedBooster&>(*tracks->Track()->Slide()->SpeedBoosters()[0]);
    auto* volume = booster.GetGameObject().AddComponent<BoxTriggerVolume>();
    volume->SetSize({2.6f, 2, 3.6f});
    booster.SetTriggerVolume(volume);
    booster.ValidatePositionAndRotation();
    std::vector<float> surges;
    ScopedSubscription surgeHeard(RaceHooks::SpeedBoosterEffect(), [&](float m) { surges.push_back(m); });
    ScopedSubscription pointsHeard(PhysicsCharacter::PointRaised(), [](PointType) {});
    ScopedSubscription trophiesHeard(PhysicsCharacter::TrophyRaised(), [](TrophyType) {});

    // Racers waiting at their start lines, their 3D objects put on the pad one after another.
    PhysicsCharacter& opponent = AddRacer("Opponent", 10);
    PhysicsCharacter& player = AddRacer("Player", 20);
    // Two bodies that overlap the pad but must get no boost: this one carries no tag, and the next
    // is tagged Player but has no Movement.
    GameObject* stray = GameObject::Create("Stray");
    stray->SetLayer(11);
    stray->AddComponent<SphereTriggerVolume>();
    GameObject* lost = GameObject::Create("Lost");
    lost->SetTag("Player");
    lost->SetLayer(11);
    lost->AddComponent<SphereTriggerVolume>();
    // Puts a body on the pad for one frame and then far away for another, so the next body finds
    // the pad empty and its effects can be told apart.
    const auto touch = [&](GameObject& racer) {
        racer.GetTransform().SetPosition(booster.SurfacePosition());
        Frames(1);
        racer.GetTransform().SetPosition({50, 50, 50});
        Frames(1);
    };
    LogCapture log;
    touch(opponent.CharacterMovement()->GetGameObject());
    EXPECT_EQ(opponent.SpeedBoosts().size(), 1u);
    EXPECT_TRUE(Sounds().empty() && surges.empty() && haptics.Played.empty()) << "an opponent's boost is silent";

    touch(player.CharacterMovement()->GetGameObject());
    EXPECT_EQ(player.SpeedBoosts().size(), 1u);
    EXPECT_THAT(surges, ::testing::ElementsAre(1.0f));
    EXPECT_THAT(Sounds(), ::testing::ElementsAre(std::to_string(static_cast<int>(SoundType::SpeedBooster))));
    // The vibration is spread over time, so frames have to pass before its three haptic calls can
    // be counted.
    Frames(20);
    EXPECT_EQ(haptics.Played.size(), 3u) << "a long heavy vibration";

    touch(*stray);
    touch(*lost);
    // Still the single surge from the player's own touch above.
    EXPECT_EQ(surges.size(), 1u) << "untagged bodies and bodies without a racer get nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Movement script found in Player named Lost"));
}

}  // namespace
