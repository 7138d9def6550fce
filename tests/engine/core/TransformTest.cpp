// Placement in the hierarchy: world from local, re-parenting, point and direction transforms.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace {

// Compares each axis on its own with a small tolerance, as rotations built from angles leave
// rounding errors that exact equality would reject.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

class Transforms : public EngineTest {};

TEST_F(Transforms, WorldPlacementComposesParentRotationScaleAndPosition) {
    GameObject* parent = GameObject::Create("p");
    parent->GetTransform().SetPosition(Vector3(10, 0, 0));
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns toward +x
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    GameObject* child = GameObject::Create("c", &parent->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(0, 0, 1));

    // Scale first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0)
    // and moves to (12, 0, 0).
    ExpectNear(child->GetTransform().Position(), Vector3(12, 0, 0));
    ExpectNear(child->GetTransform().Forward(), Vector3(1, 0, 0));
    // The conversions differ in what they apply. A point uses position, rotation and scale, a
    // direction uses rotation alone and keeps its length, and a vector uses rotation and scale, so
    // it comes out 2 long.
    ExpectNear(parent->GetTransform().InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    ExpectNear(parent->GetTransform().TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(parent->GetTransform().TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));
    ExpectNear(parent->GetTransform().InverseTransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, 1));

    parent->GetTransform().SetPosition(Vector3(0, 5, 0));
    ExpectNear(child->GetTransform().Position(), Vector3(2, 5, 0));  // children follow a moved parent
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementOrLocalValuesOnRequest) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform().SetPosition(Vector3(5, 0, 0));
    GameObject* b = GameObject::Create("b");
    b->GetTransform().SetPosition(Vector3(1, 1, 1));

    // With true the world position stays and the local one is recomputed against the new parent: 1
    // - 5 gives -4 on x.
    b->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(b->GetTransform().Position(), Vector3(1, 1, 1));
    ExpectNear(b->GetTransform().LocalPosition(), Vector3(-4, 1, 1));
    EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());

    // With false the local values stay as they are. Without a parent they are read as world
    // values, so the object jumps from (1, 1, 1) to (-4, 1, 1).
    b->GetTransform().SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), Vector3(-4, 1, 1));
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(a->ChildCount(), 0u);
}

TEST_F(Transforms, ParentingUnderADescendantIsRefused) {
    LogCapture log;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->GetTransform());
    // b is a child of a, so this would close a loop in the hierarchy. The call leaves a at the
    // root and logs an error.
    a->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* b = GameObject::Create("b");
    b->GetTransform().SetParent(&hidden->GetTransform());
    // The object's own flag is untouched; only the state combined with its parents turns false.
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(Transforms, LookUpsInChildrenAndParents) {
    struct Marker : Component {};
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", &mid->GetTransform());
    Marker* marker = leaf->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    // The search upwards begins with the object itself, so leaf finds its own Transform and not
    // that of mid.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->GetTransform());
    // Switching off mid hides leaf as well, though leaf's own flag stays on. Searches skip such
    // objects unless true is passed.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(Object::FindFirstObjectByType<Marker>(), nullptr);
    EXPECT_EQ(Object::FindFirstObjectByType<Marker>(true), marker);
    // Each part of the path names a child one level further down, starting below root. An inactive
    // object on the way does not block it.
    EXPECT_EQ(root->GetTransform().Find("mid/leaf"), &leaf->GetTransform());
}
