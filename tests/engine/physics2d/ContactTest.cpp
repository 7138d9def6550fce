// Contact-start notifications on the real plane: both sides hear with the approach velocity
// and the other body; handlers may destroy or re-layer bodies; the layer matrix keeps
// ignored layers apart.
#include "PlaneTest.h"

class PlaneContacts : public PlaneTest {
protected:
    void SetUp() override {
        PlaneTest::SetUp();
        Physics2D::SetGravity(Vector2::Zero());
    }

    // A and B on a head-on course along x, meeting after about ten steps.
    void HeadOn() {
        a = Body("A", Vector2(-1, 0));
        b = Body("B", Vector2(1, 0));
        b->SetMass(3);
        a->SetVelocity(Vector2(4, 0));
        b->SetVelocity(Vector2(-2, 0));
    }

    Rigidbody2D* a = nullptr;
    Rigidbody2D* b = nullptr;
};

TEST_F(PlaneContacts, BothSidesHearTheOtherBodyAndTheVelocityBeforeTheSolver) {
    HeadOn();
    ASSERT_TRUE(FramesUntil([] { return Collisions().size() >= 2; }, 60));
    Frames(20);
    ASSERT_EQ(Collisions().size(), 2u);  // one start per side, however long they touch

    for (const NotedCollision& noted : Collisions()) {
        const bool isA = noted.heardBy == "A";
        SCOPED_TRACE(noted.heardBy);
        const Collision2D& c = noted.collision;
        Rigidbody2D* own = isA ? a : b;
        Rigidbody2D* other = isA ? b : a;
        EXPECT_EQ(c.Rigidbody, other);
        EXPECT_EQ(c.Collider, other->GetComponent<Collider2D>());
        EXPECT_EQ(c.OwnCollider, own->GetComponent<Collider2D>());
        // Approach speeds 4 and -2: the solver has since slowed both, but the notification
        // carries the velocities from before it acted.
        EXPECT_FLOAT_EQ(c.RelativeVelocity.x, isA ? -6.0f : 6.0f);
        EXPECT_FLOAT_EQ(c.RelativeVelocity.y, 0);
        EXPECT_NEAR(c.Normal.x, isA ? -1 : 1, 1e-5f);  // pointing into the side that hears
        ASSERT_GE(c.PointCount, 1);
        EXPECT_GT(c.Points[0].x, a->Position().x);
        EXPECT_LT(c.Points[0].x, b->Position().x);
    }
    EXPECT_LT(a->Velocity().x, 4.0f);
    EXPECT_GT(b->Velocity().x, -2.0f);
}

TEST_F(PlaneContacts, AStaticSideCountsAsStillAndHasNoBody) {
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition(Vector3(2, 0, 0));
    wall->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 10));
    wall->AddComponent<PhysicsLog>();
    Rigidbody2D* ball = Body("Ball", Vector2(0, 0));
    ball->SetVelocity(Vector2(5, 1));

    ASSERT_TRUE(FramesUntil([] { return Collisions().size() >= 2; }, 60));
    for (const NotedCollision& noted : Collisions()) {
        SCOPED_TRACE(noted.heardBy);
        const bool isBall = noted.heardBy == "Ball";
        EXPECT_EQ(noted.collision.Rigidbody, isBall ? nullptr : ball);
        EXPECT_FLOAT_EQ(noted.collision.RelativeVelocity.x, isBall ? -5.0f : 5.0f);
        EXPECT_FLOAT_EQ(noted.collision.RelativeVelocity.y, isBall ? -1.0f : 1.0f);
    }
}

// What a handler on A does to the other side (or itself) inside the notification.
enum class Deed { DestroyOtherNow, DestroyOtherAtFrameEnd, MoveOtherToAnIgnoredLayer, DestroySelfNow };

class PlaneContactHandlers : public PlaneContacts, public ::testing::WithParamInterface<Deed> {};

TEST_P(PlaneContactHandlers, MayChangeOrDestroyBodiesInsideTheCallback) {
    Physics2D::IgnoreLayerCollision(11, 12);
    HeadOn();
    a->GetGameObject().SetLayer(11);
    b->GetGameObject().SetLayer(11);
    const Deed deed = GetParam();
    Ref<GameObject> other = &b->GetGameObject();
    Ref<GameObject> self = &a->GetGameObject();
    a->GetComponent<PhysicsLog>()->onCollision = [&](const Collision2D& c) {
        GameObject& hit = c.Collider->GetGameObject();
        switch (deed) {
        case Deed::DestroyOtherNow: Object::DestroyImmediate(&hit); break;
        case Deed::DestroyOtherAtFrameEnd: Object::Destroy(&hit); break;
        case Deed::MoveOtherToAnIgnoredLayer:
            hit.SetLayer(12);
            c.Rigidbody->SetVelocity(Vector2(-5, 0));  // and send it on through A
            break;
        case Deed::DestroySelfNow: Object::DestroyImmediate(&c.OwnCollider->GetGameObject()); break;
        }
    };

    ASSERT_TRUE(FramesUntil([] { return Count("A.collision(B)") == 1; }, 60));
    Frames(30);
    EXPECT_EQ(Count("A.collision(B)"), 1);
    switch (deed) {
    case Deed::DestroyOtherNow:
        EXPECT_FALSE(other);
        EXPECT_EQ(Count("B.collision(A)"), 0);  // gone before its turn
        break;
    case Deed::DestroyOtherAtFrameEnd:
        EXPECT_FALSE(other);
        EXPECT_EQ(Count("B.collision(A)"), 1);  // still there for the rest of the frame
        break;
    case Deed::MoveOtherToAnIgnoredLayer:
        // From the next step on they ignore each other: B passes through A.
        EXPECT_LT(b->Position().x, a->Position().x - 1);
        break;
    case Deed::DestroySelfNow:
        EXPECT_FALSE(self);
        EXPECT_EQ(Count("B.collision(A)"), 0);
        break;
    }
}

static std::string NameOfDeed(const ::testing::TestParamInfo<Deed>& info) {
    const char* names[] = {"DestroyOtherNow", "DestroyOtherAtFrameEnd", "MoveOtherToAnIgnoredLayer", "DestroySelfNow"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Deeds, PlaneContactHandlers,
                         ::testing::Values(Deed::DestroyOtherNow, Deed::DestroyOtherAtFrameEnd,
                                           Deed::MoveOtherToAnIgnoredLayer, Deed::DestroySelfNow),
                         NameOfDeed);

TEST_F(PlaneContacts, TheProjectMatrixKeepsIgnoredLayersApart) {
    ASSERT_TRUE(Physics2D::LoadSettings());
    Physics2D::SetGravity(Vector2::Zero());
    const int racer = Physics2D::NameToLayer("Racer");
    const int airborne = Physics2D::NameToLayer("AirborneRacer");
    struct Case {
        int layerA;
        int layerB;
        bool meet;
    };
    const Case cases[] = {{racer, racer, true}, {racer, airborne, false}, {airborne, airborne, false}, {0, racer, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Journal().clear();
        SCOPED_TRACE(i);
        const float y = static_cast<float>(i) * 10;
        Rigidbody2D* left = Body("L", Vector2(-1, y));
        Rigidbody2D* right = Body("R", Vector2(1, y));
        left->GetGameObject().SetLayer(cases[i].layerA);
        right->GetGameObject().SetLayer(cases[i].layerB);
        left->SetVelocity(Vector2(3, 0));
        right->SetVelocity(Vector2(-3, 0));
        Frames(40);
        EXPECT_EQ(Count("L.collision(R)"), cases[i].meet ? 1 : 0);
        EXPECT_EQ(left->Position().x < right->Position().x, cases[i].meet);  // or they passed through
        Object::DestroyImmediate(&left->GetGameObject());
        Object::DestroyImmediate(&right->GetGameObject());
    }
}
