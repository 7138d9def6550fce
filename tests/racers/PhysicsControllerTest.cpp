// The physics plane's controller: racer bodies from the pool waiting at the start line, the
// race start and restart, requests for racers it does not know, the upgrade shares of the
// opponents, and the ramps mirrored onto the plane.
#include "RaceFixture.h"

#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "race/RampPhysicsCollider.h"

namespace {

// The tests get Movement components from RacerMovement when they want to choose the arguments of
// AddPhysicsCharacter themselves, or when a racer must stay unknown to the plane. Where the
// details of the setup do not matter, they use the fixture's AddRacer, which hands back a finished
// PhysicsCharacter.
class PhysicsControllerTest : public RaceFixture {
protected:
    // Clones the racer prefab and tags it, but leaves it without a body on the plane. The request
    // test relies on that gap.
    Movement& RacerMovement(const char* tag) {
        GameObject* object = Object::Instantiate(RacePrefabs::Racer());
        object->SetTag(tag);
        return *object->GetComponent<Movement>();
    }
};

TEST_F(PhysicsControllerTest, BodiesWaitKinematicAtTheStartLineUntilTheRaceEnablesThem) {
    LoadStraightTrack();
    Movement& player = RacerMovement("Player");
    Movement& iron = RacerMovement("Opponent");
    PhysicsCharacter& body = *plane->AddPhysicsCharacter(player, false, 30);
    // The second argument asks for the iron tube, which shows below as a mass of 10 instead of 1.
    // The third is the start node, so 30 means y = -(30 * 2) = -60.
    PhysicsCharacter& heavy = *plane->AddPhysicsCharacter(iron, true, 40);
    EXPECT_EQ(Body(body).Position(), Vector2(0, -60)) << "at node 30, 2 units a node";
    EXPECT_EQ(Body(body).BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(body.Enabled());
    EXPECT_FALSE(player.Enabled());
    EXPECT_FLOAT_EQ(Body(body).Mass(), 1);
    EXPECT_FLOAT_EQ(Body(heavy).Mass(), 10);
    EXPECT_EQ(body.GetGameObject().Layer(), 11);

    // Speed and position are moved off their start values, so that a second setup would be visible
    // in the checks that follow.
    body.SetSpeed(0.7f);
    Body(body).SetPosition({1, -61});
    // The repeated call asks for an iron tube at node 50. Had it been obeyed, the body would stand
    // at y = -100 with mass 10 and its speed multiplier of 0.7 could be lost.
    EXPECT_EQ(plane->AddPhysicsCharacter(player, true, 50), &body) << "the same body, not set up again";
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 0.7f);
    EXPECT_EQ(Body(body).Position(), Vector2(1, -61));
    EXPECT_FLOAT_EQ(Body(body).Mass(), 1);

    // The sideways request is made while the body is still kinematic, so the 30 frames cover both
    // steering and the downhill run.
    plane->MovePhysicsCharacterHorizontally(player, 1);
    Frames(30);
    EXPECT_EQ(Body(body).Position(), Vector2(1, -61)) << "nothing moves before the race";

    plane->Enable();
    EXPECT_EQ(Body(body).BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(player.Enabled());
    Frames(30);
    EXPECT_LT(Body(body).Position().y, -65);

    // The next race: the bodies go back to the pool and come out again at their new start.
    plane->Initialize();
    EXPECT_TRUE(plane->Racers().empty());
    // The reference stays usable after Initialize because the object is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(body.GetGameObject().ActiveSelf());
    // The heavy body comes back for a racer without an iron tube, at node 10 (y = -20). What the
    // last race left on it, namely mass, velocity, body type, enabled state and owner, must
    // therefore be set again when it is handed out.
    PhysicsCharacter& again = *plane->AddPhysicsCharacter(iron, false, 10);
    EXPECT_EQ(&again, &heavy) << "the body given back last comes out first";
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
    EXPECT_EQ(Body(again).Position(), Vector2(0, -20));
    EXPECT_EQ(Body(again).BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(Body(again).Velocity(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Body(again).Mass(), 1) << "no iron tube this time";
    EXPECT_FALSE(again.Enabled());
    EXPECT_EQ(again.CharacterMovement(), &iron);
}

TEST_F(PhysicsControllerTest, RequestsForRacersWithoutABodyAreReportedAndChangeNothing) {
    LoadStraightTrack();
    Movement& stranger = RacerMovement("Opponent");
    // The lookup error quotes the object's name, so a known name is needed to match the whole
    // message.
    stranger.GetGameObject().SetName("Stranger");
    // The capture must exist before the requests, since they log while they run.
    LogCapture log;
    plane->MovePhysicsCharacterHorizontally(stranger, 1);
    plane->SetPhysicsCharacterSpeed(stranger, 2);
    plane->AddSpeedBoostToCharacter(stranger);
    EXPECT_EQ(plane->GetPhysicsCharacter(stranger), nullptr);
    EXPECT_FALSE(plane->PhysicsCharacterExists(stranger));
    for (const char* text : {"Tried to call Move() on PhysicsCharacter that was not added to collection",
                             "Tried to call SetPhysicsCharacterSpeed() on PhysicsCharacter that was not added to collection",
                             "Tried to call AddSpeedBoostToCharacter() on PhysicsCharacter that was not added to collection",
                             "Tried to get PhysicsCharacter with Stranger that does not exist!"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
}

// One player and one opponent serve all the rows, so a setter has to replace the earlier
// multiplier. If it multiplied instead, the row with upgrade 1 would still carry the 2 from the
// row before it.
TEST_F(PhysicsControllerTest, OpponentsGetAShareOfTheUpgradesThatGrowsWithTheTrackLevel) {
    LoadStraightTrack();
    PhysicsCharacter& player = AddRacer("Player", 50);
    PhysicsCharacter& opponent = AddRacer("Opponent", 60);
    struct Case {
        int level;
        bool isFTUE;
        float upgrade, opponents;
    };
    // With an upgrade of 2 the opponents get 1.5 at level 5, 1.7 at level 6 and 1.9 at level 11.
    // In the first races the level of 30 does not raise the share: 0.5 * 3 gives 1.5, while 0.5 *
    // 1.5 = 0.75 is lifted to 1. An upgrade of 1 leaves opponents at 1.
    for (const Case& c : {Case{5, false, 2, 1.5f}, Case{6, false, 2, 1.7f}, Case{11, false, 2, 1.9f}, Case{5, false, 1, 1},
                          Case{11, false, 1, 1}, Case{30, true, 3, 1.5f}, Case{30, true, 1.5f, 1}}) {
        // The level and settings are written before the two setters, so that the shares they hand
        // out belong to this row.
        game->SaveSettings().TotalTrackLevel = c.level;
        game->GameSettings().IsFTUE = c.isFTUE;
        game->GameSettings().OpponentUpgradeMultiplier = 0.5f;
        plane->SetPlayerSpeed(c.upgrade);
        plane->SetPlayerBoost(c.upgrade);
        const std::string what = fmt::format("level {}, first races {}, upgrade {}", c.level, c.isFTUE, c.upgrade);
        EXPECT_FLOAT_EQ(player.UpgradeSpeedMultiplier(), c.upgrade) << what;
        // Acceleration takes nine tenths of the upgrade but never falls below 1: an upgrade of 2
        // gives 1.8, and an upgrade of 1 gives 0.9, which becomes 1.
        EXPECT_FLOAT_EQ(player.AccelerationMultiplier(), std::max(0.9f * c.upgrade, 1.0f)) << what;
        EXPECT_FLOAT_EQ(player.BoostMultiplier(), c.upgrade) << what;
        EXPECT_FLOAT_EQ(opponent.UpgradeSpeedMultiplier(), c.opponents) << what;
        EXPECT_FLOAT_EQ(opponent.AccelerationMultiplier(), std::max(0.9f * c.opponents, 1.0f)) << what;
        EXPECT_FLOAT_EQ(opponent.BoostMultiplier(), c.opponents) << what;
    }
}

TEST_F(PhysicsControllerTest, EveryRaceMirrorsTheSlidesRampsOntoThePlane) {
    LoadStraightTrack(TrackFixture().Nodes(100).Ramps({{10, 0}, {20, 0.5f}}));
    plane->InitializeRamps();
    ASSERT_EQ(plane->Ramps().size(), 2u);
    const RampPhysicsCollider& centre = *plane->Ramps()[0];
    const RampPhysicsCollider& side = *plane->Ramps()[1];
    // Node 10 plus one is 11, and 11 * 2 units puts the area at y = -22. The same sum for node 20
    // gives -42.
    EXPECT_EQ(centre.GetTransform().Position(), Vector3(0, -22, 0)) << "on the centre line, one node past the ramp's";
    EXPECT_EQ(side.GetTransform().Position(), Vector3(-0.5f * C, -42, 0));
    // The offset of 0.5 turns the area by 45 degrees and moves it to negative x. Comparing the
    // angle between the rotations leaves room for rounding.
    EXPECT_LT(Quaternion::Angle(side.Rotation(), Quaternion::AngleAxis(45, Vector3::Forward())), 0.01f);
    EXPECT_LT(Quaternion::Angle(centre.Rotation(), Quaternion::Identity()), 0.01f);
    EXPECT_TRUE(centre.GetGameObject().CompareTag("WaterRamp"));
    EXPECT_TRUE(centre.Collider()->IsTrigger());
    EXPECT_EQ(plane->GetPhysicsRamp(*side.Collider()), &side);

    // The second call stands for the next race. It must replace the two areas, and a search that
    // finds 2 objects and not 4 shows that the first pair was used again.
    plane->InitializeRamps();
    EXPECT_EQ(plane->Ramps().size(), 2u);
    EXPECT_EQ(Object::FindObjectsByType<RampPhysicsCollider>(true).size(), 2u) << "the areas come back from the pool";
}

TEST_F(PhysicsControllerTest, WithRampsSwitchedOffThePlaneHasNoRampAreas) {
    // The track below still has a ramp at node 10, so the empty result comes from this switch and
    // not from a bare slide.
    game->GameSettings().IsWaterRampsEnabled = false;
    LoadStraightTrack(TrackFixture().Nodes(100).Ramps({{10, 0}}));
    plane->InitializeRamps();
    EXPECT_TRUE(plane->Ramps().empty());
    EXPECT_TRUE(Object::FindObjectsByType<RampPhysicsCollider>(true).empty());
}

}  // namespace
