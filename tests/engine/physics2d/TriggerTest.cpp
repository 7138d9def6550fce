// Trigger areas on the real plane: enter and exit on both sides, exits when a layer change
// or leaving the world ends the overlap, and the bounds the ramps read.
#include "PlaneTest.h"

#include "engine/physics2d/EdgeCollider2D.h"

class PlaneTriggers : public PlaneTest {};

TEST_F(PlaneTriggers, ABodyFallingThroughATriggerEntersAndExitsOnBothSides) {
    Trigger("Ramp", Vector2(0, -3), Vector2(4, 1));
    Rigidbody2D* racer = Body("Racer", Vector2(0, 0));

    Frames(120);
    const std::vector<std::string> expected{"Ramp.enter(Racer)", "Racer.enter(Ramp)", "Ramp.exit(Racer)",
                                            "Racer.exit(Ramp)"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_LT(racer->Position().y, -5);  // a trigger does not hold anything up
}

TEST_F(PlaneTriggers, ALayerChangeOutOfATriggerDeliversExitAndBackDeliversEnter) {
    ASSERT_TRUE(Physics2D::LoadSettings());
    Physics2D::SetGravity(Vector2::Zero());
    Trigger("Ramp", Vector2(0, 0), Vector2(4, 4));
    Rigidbody2D* racer = Body("Racer", Vector2(0, 0));
    GameObject& object = racer->GetGameObject();
    object.SetLayer(Physics2D::NameToLayer("Racer"));
    Frames(2);
    ASSERT_EQ(Count("Ramp.enter(Racer)"), 1);

    object.SetLayer(Physics2D::NameToLayer("AirborneRacer"));
    Frames(3);
    EXPECT_EQ(Count("Ramp.exit(Racer)"), 1);
    EXPECT_EQ(Count("Racer.exit(Ramp)"), 1);

    object.SetLayer(Physics2D::NameToLayer("Racer"));
    Frames(3);
    EXPECT_EQ(Count("Ramp.enter(Racer)"), 2);
    EXPECT_EQ(Count("Racer.enter(Ramp)"), 2);
    EXPECT_EQ(Count("Ramp.exit(Racer)"), 1);
}

// Ways a collider leaves the world while it is inside a trigger (or the trigger leaves).
enum class Leave { DestroyNow, DestroyAtFrameEnd, Deactivate, DisableCollider, DestroyTheTrigger };

class PlaneTriggerLeaving : public PlaneTriggers, public ::testing::WithParamInterface<Leave> {};

TEST_P(PlaneTriggerLeaving, DeliversTheExitToTheSideThatStays) {
    Physics2D::SetGravity(Vector2::Zero());
    BoxCollider2D* ramp = Trigger("Ramp", Vector2(0, 0), Vector2(4, 4));
    Rigidbody2D* racer = Body("Racer", Vector2(0, 0));
    Frames(2);
    ASSERT_EQ(Count("Ramp.enter(Racer)"), 1);

    GameObject& object = racer->GetGameObject();
    switch (GetParam()) {
    case Leave::DestroyNow: Object::DestroyImmediate(&object); break;
    case Leave::DestroyAtFrameEnd: Object::Destroy(&object); break;
    case Leave::Deactivate: object.SetActive(false); break;
    case Leave::DisableCollider: object.GetComponent<Collider2D>()->SetEnabled(false); break;
    case Leave::DestroyTheTrigger: Object::DestroyImmediate(&ramp->GetGameObject()); break;
    }
    if (GetParam() == Leave::DestroyAtFrameEnd) {
        EXPECT_EQ(Count("Ramp.exit(Racer)"), 0);
        Frames(1);
    }
    // Only the side that stays hears; the one leaving hears nothing more.
    const bool trigger = GetParam() == Leave::DestroyTheTrigger;
    EXPECT_EQ(Count("Racer.exit(Ramp)"), trigger ? 1 : 0);
    EXPECT_EQ(Count("Ramp.exit(Racer)"), trigger ? 0 : 1);
    Frames(3);
    EXPECT_EQ(Journal().size(), 3u);
}

static std::string NameOfLeave(const ::testing::TestParamInfo<Leave>& info) {
    const char* names[] = {"DestroyNow", "DestroyAtFrameEnd", "Deactivate", "DisableCollider", "DestroyTheTrigger"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, PlaneTriggerLeaving,
                         ::testing::Values(Leave::DestroyNow, Leave::DestroyAtFrameEnd, Leave::Deactivate,
                                           Leave::DisableCollider, Leave::DestroyTheTrigger),
                         NameOfLeave);

TEST_F(PlaneTriggers, BoundsFollowTheShapeAsItLies) {
    Physics2D::SetGravity(Vector2::Zero());
    BoxCollider2D* upright = Trigger("upright", Vector2(3, -10), Vector2(2, 4));
    BoxCollider2D* turned = Trigger("turned", Vector2(3, -10), Vector2(2, 4));
    turned->SetAngle(90);
    // A circle on a child of a turned body, offset in the child's frame.
    Rigidbody2D* body = Body("body", Vector2(0, 5));
    body->SetRotation(90);
    GameObject* child = GameObject::Create("child", &body->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(1, 0, 0));  // one unit along the body's x, now world +y
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    circle->SetOffset(Vector2(0, 1));  // one unit along the child's y, now world -x
    auto* edge = GameObject::Create("edge")->AddComponent<EdgeCollider2D>();
    edge->SetPoints({Vector2(-5, 1), Vector2(0, 2), Vector2(5, 1)});

    struct Case {
        Collider2D* collider;
        Rect expected;
    };
    const Case cases[] = {
        {upright, Rect::MinMaxRect(2, -12, 4, -8)},
        {turned, Rect::MinMaxRect(1, -11, 5, -9)},
        {circle, Rect::MinMaxRect(-2, 5, 0, 7)},
        {edge, Rect::MinMaxRect(-5, 1, 5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider->GetGameObject().Name());
        const Rect r = c.collider->Bounds();
        EXPECT_NEAR(r.XMin(), c.expected.XMin(), 1e-4f);
        EXPECT_NEAR(r.YMin(), c.expected.YMin(), 1e-4f);
        EXPECT_NEAR(r.XMax(), c.expected.XMax(), 1e-4f);
        EXPECT_NEAR(r.YMax(), c.expected.YMax(), 1e-4f);
    }
    EXPECT_EQ(circle->AttachedRigidbody(), body);
    EXPECT_EQ(upright->AttachedRigidbody(), nullptr);

    // A static trigger moved by game code lies at its new place after the next step.
    upright->GetTransform().SetPosition(Vector3(0, 0, 0));
    Frames(1);
    EXPECT_NEAR(upright->Bounds().YMax(), 2, 1e-4f);
}
