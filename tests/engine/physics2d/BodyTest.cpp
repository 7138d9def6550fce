// Bodies on the real Box2D plane through the loop: gravity, drag, forces and impulses,
// kinematic motion, the world membership of bodies, and the transform that follows them.
#include "PlaneTest.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

float TransformAngle(const Transform& t) {
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

}  // namespace

class PlaneBodies : public PlaneTest {};

TEST_F(PlaneBodies, GravityPullsTowardMinusYScaledPerBody) {
    const float scales[] = {1, 2, 0, -0.5f};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(Body("b", Vector2(i * 10.0f, 0)));
        bodies.back()->SetGravityScale(scales[i]);
    }
    Frames(30);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(scales[i]);
        // Box2D's integrator adds gravity * scale * step to the velocity every step.
        EXPECT_NEAR(bodies[i]->Velocity().y, -9.81f * scales[i] * 30 * Step, 1e-4f);
        EXPECT_FLOAT_EQ(bodies[i]->Velocity().x, 0);
        EXPECT_FLOAT_EQ(bodies[i]->Position().x, i * 10.0f);
        EXPECT_FLOAT_EQ(bodies[i]->GetTransform().Position().y, bodies[i]->Position().y);
    }
    EXPECT_LT(bodies[0]->Position().y, -1.0f);
    EXPECT_GT(bodies[3]->Position().y, 0.5f);
}

TEST_F(PlaneBodies, LinearDragDampsVelocityBySecondsAsTheFormulaSays) {
    Physics2D::SetGravity(Vector2::Zero());
    const float drags[] = {0, 0.5f, 2, 10};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(Body("b", Vector2(0, i * 10.0f)));
        bodies.back()->SetLinearDrag(drags[i]);
        bodies.back()->SetVelocity(Vector2(10, 0));
    }
    Frames(60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(drags[i]);
        EXPECT_NEAR(bodies[i]->Velocity().x, 10 / std::pow(1 + Step * drags[i], 60.0f), 1e-3f);
    }
}

TEST_F(PlaneBodies, ForceActsOverTheComingStepOnlyAndImpulseAtOnce) {
    Physics2D::SetGravity(Vector2::Zero());
    Rigidbody2D* pushed = Body("pushed", Vector2(0, 0));
    Rigidbody2D* kicked = Body("kicked", Vector2(0, 10));
    pushed->SetMass(2);
    kicked->SetMass(2);

    pushed->AddForce(Vector2(12, 0));
    kicked->AddForce(Vector2(12, 0), ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(pushed->Velocity().x, 0);
    EXPECT_FLOAT_EQ(kicked->Velocity().x, 6);  // 12 / mass 2, before any step
    Frames(1);
    EXPECT_NEAR(pushed->Velocity().x, 12.0f / 2 * Step, 1e-6f);
    Frames(5);
    EXPECT_NEAR(pushed->Velocity().x, 12.0f / 2 * Step, 1e-6f);  // not applied again
    EXPECT_FLOAT_EQ(kicked->Velocity().x, 6);

    // Pushing up at the right edge turns the body counter-clockwise; its inertia follows the
    // mass it was given (a disc of mass 4 and radius 0.5: 0.5 * 4 * 0.5^2 = 0.5).
    Rigidbody2D* spun = Body("spun", Vector2(0, 20));
    spun->SetMass(4);
    spun->AddForceAtPosition(Vector2(0, 1), Vector2(0.5f, 20), ForceMode2D::Impulse);
    EXPECT_NEAR(spun->AngularVelocity(), 0.5f / 0.5f * Mathf::Rad2Deg, 1e-3f);
    EXPECT_FLOAT_EQ(spun->Velocity().y, 0.25f);
    spun->AddTorque(-0.5f, ForceMode2D::Impulse);
    EXPECT_NEAR(spun->AngularVelocity(), 0, 1e-3f);
}

TEST_F(PlaneBodies, FastBodiesCoverTheirWholeSpeedEveryStepUpTo240UnitsASecond) {
    // Box2D moves a body at most 2 of its own units a step; the plane's unit is half of one.
    Physics2D::SetGravity(Vector2::Zero());
    const float speeds[] = {60, 119, 150, 230};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(Body("fast", Vector2(i * 10.0f, 0)));
        bodies.back()->SetVelocity(Vector2(0, -speeds[i]));
    }
    Frames(60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(speeds[i]);
        EXPECT_NEAR(bodies[i]->Position().y, -speeds[i] * 60 * Step, 0.01f * speeds[i]);
        EXPECT_NEAR(bodies[i]->Velocity().y, -speeds[i], 1e-3f);
    }
}

TEST_F(PlaneBodies, KinematicBodiesIgnoreGravityAndForcesAndMoveToTheirTargets) {
    Rigidbody2D* kinematic = Body("kinematic", Vector2(0, 0));
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->AddForce(Vector2(100, 100), ForceMode2D::Impulse);
    kinematic->SetVelocity(Vector2(3, 0));
    Frames(20);
    EXPECT_NEAR(kinematic->Position().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kinematic->Position().y, 0);

    kinematic->MovePosition(Vector2(5, 5));
    Frames(1);
    EXPECT_FLOAT_EQ(kinematic->Position().x, 5);
    EXPECT_FLOAT_EQ(kinematic->Position().y, 5);
    EXPECT_FLOAT_EQ(kinematic->Velocity().x, 3);  // its own velocity again after the move
    EXPECT_FLOAT_EQ(kinematic->GetTransform().Position().x, 5);

    // A move into a resting dynamic body shoves it along.
    Physics2D::SetGravity(Vector2::Zero());
    kinematic->SetVelocity(Vector2::Zero());
    Rigidbody2D* resting = Body("resting", Vector2(6.05f, 5));
    kinematic->MovePosition(Vector2(5.3f, 5));
    Frames(2);
    EXPECT_GT(resting->Velocity().x, 0.5f);
    EXPECT_EQ(Count("resting.collision(kinematic)"), 1);
}

TEST_F(PlaneBodies, BodiesOutOfTheWorldDoNotSimulateAndComeBackAsTheyLeft) {
    Rigidbody2D* inactive = Body("inactive", Vector2(0, 0));
    Rigidbody2D* disabled = Body("disabled", Vector2(10, 0));
    inactive->GetGameObject().SetActive(false);
    disabled->SetEnabled(false);
    disabled->SetVelocity(Vector2(0, 5));  // kept for when it returns
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child", &hidden->GetTransform());
    child->GetTransform().SetPosition(Vector3(20, 0, 0));
    Rigidbody2D* neverAwake = child->AddComponent<Rigidbody2D>();

    Frames(10);
    for (Rigidbody2D* rb : {inactive, disabled, neverAwake}) {
        EXPECT_FALSE(rb->IsInWorld());
        EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, 0);
    }

    inactive->GetGameObject().SetActive(true);
    disabled->SetEnabled(true);
    EXPECT_FLOAT_EQ(disabled->Velocity().y, 5);
    Frames(10);
    EXPECT_LT(inactive->Position().y, -0.1f);
    EXPECT_GT(disabled->Position().y, 0.5f);

    // Not simulated: stays in the world but holds still.
    inactive->SetSimulated(false);
    const float y = inactive->Position().y;
    Frames(10);
    EXPECT_TRUE(inactive->IsInWorld());
    EXPECT_FLOAT_EQ(inactive->Position().y, y);
}

TEST_F(PlaneBodies, TheTransformFollowsTheBodyAndMovingItTeleportsTheBody) {
    Physics2D::SetGravity(Vector2::Zero());
    GameObject* controller = GameObject::Create("controller");
    controller->GetTransform().SetPosition(Vector3(100, 0, 0));
    Rigidbody2D* rb = Body("racer", Vector2(100, 0));
    rb->GetTransform().SetParent(&controller->GetTransform());
    rb->GetTransform().SetPosition(Vector3(100, 0, 4));
    rb->SetAngularDrag(0);
    rb->SetVelocity(Vector2(6, 0));
    rb->SetAngularVelocity(90);

    Frames(30);
    const Vector3 p = rb->GetTransform().Position();
    EXPECT_NEAR(p.x, 103, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 4);  // z is left as set
    EXPECT_NEAR(TransformAngle(rb->GetTransform()), 45, 0.05f);
    EXPECT_NEAR(rb->Rotation(), 45, 0.05f);
    EXPECT_NEAR(rb->Up().x, -std::sqrt(0.5f), 1e-3f);

    // Game code moving the transform teleports the body; the velocity is kept.
    rb->GetTransform().SetPosition(Vector3(-10, 20, 4));
    Frames(1);
    EXPECT_NEAR(rb->Position().x, -10 + 6 * Step, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 20, 1e-4f);
    EXPECT_FLOAT_EQ(rb->Velocity().x, 6);

    // Setting the body's position moves the transform at once.
    rb->SetPosition(Vector2(1, 2));
    EXPECT_NEAR(rb->GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->GetTransform().Position().y, 2, 1e-4f);
    rb->SetRotation(-30);
    EXPECT_NEAR(TransformAngle(rb->GetTransform()), -30, 1e-3f);
    EXPECT_NEAR(rb->GetRelativePoint(Vector2(0, 1)).x, 1 + 0.5f, 1e-4f);

    // Game code turning the transform turns the body; the spin is kept.
    rb->GetTransform().SetRotation(Quaternion::AngleAxis(60, Vector3::Forward()));
    Frames(1);
    EXPECT_NEAR(rb->Rotation(), 60 + 90 * Step, 1e-3f);
}

// The synced turn answers exactly what comparing PlaneAngle of each rotation with the one before
// would, for any run of rotations: repeated, new, back to an earlier one, the same turn in other
// bits, and turns a hair apart that approximate equality of rotations would confuse.
TEST(SyncedTurn, AnswersBitForBitAsComparingPlaneAngles) {
    const Quaternion thirty = Quaternion::AngleAxis(30, Vector3::Forward());
    const Quaternion hairMore = Quaternion::AngleAxis(30.05f, Vector3::Forward());
    ASSERT_TRUE(thirty == hairMore) << "the two must look alike to rotation equality";
    const Quaternion rotations[] = {thirty, thirty, hairMore, Quaternion::AngleAxis(-170, Vector3::Forward()), thirty,
                                    Quaternion(-thirty.x, -thirty.y, -thirty.z, -thirty.w),
                                    Quaternion::AngleAxis(45, Vector3::Up()), hairMore};
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const bool written : {false, true}) {
        SyncedTurn turn;
        turn.Set(Quaternion::Identity(), 0);
        Quaternion before = Quaternion::Identity();
        for (const Quaternion& r : rotations) {
            const std::optional<float> got = turn.Take(r);
            const float expected = PlaneAngle(r);
            if (expected != PlaneAngle(before)) {
                ASSERT_TRUE(got.has_value());
                EXPECT_TRUE(same(*got, expected)) << expected << " against " << *got;
            } else {
                EXPECT_FALSE(got.has_value()) << *got;
            }
            EXPECT_TRUE(same(turn.Angle(), expected));
            // A body writing its own rotation leaves the angle to be worked out later.
            if (written) turn.Set(r);
            before = r;
        }
    }
}

TEST_F(PlaneBodies, ACollidersBodyIsTheNearestOneWhicheverCameFirst) {
    GameObject* go = GameObject::Create("late body");
    auto* circle = go->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);  // static until a body arrives
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), rb);
    Frames(10);
    EXPECT_LT(circle->Bounds().Center().y, -0.1f);  // falls with its body

    // Without its body the collider stays where it is, static.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
    const float y = circle->Bounds().Center().y;
    Frames(10);
    EXPECT_TRUE(circle->IsInWorld());
    EXPECT_FLOAT_EQ(circle->Bounds().Center().y, y);
}

TEST_F(PlaneBodies, TheStepIsInstalledAgainAfterTheEngineRestarts) {
    Body("first", Vector2(0, 0));
    Frames(5);
    Engine::Shutdown();
    Engine::Initialize(*backend);
    Rigidbody2D* second = Body("second", Vector2(0, 0));
    Frames(5);
    EXPECT_LT(second->Position().y, -0.01f);
}
