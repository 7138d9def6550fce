// Refs to an interface a component implements: they find the object behind the interface and
// read as null once it is destroyed, like a Ref to the component itself.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/EngineTest.h"

namespace {

class Flashing {
public:
    virtual ~Flashing() = default;
    virtual int Flash() = 0;
};

class Lamp : public Component, public Flashing {
public:
    int Flash() override { return 7; }
};

// An implementation that is no engine object: nothing tells a Ref when it goes.
class LooseLamp : public Flashing {
public:
    int Flash() override { return 1; }
};

}  // namespace

class RefTest : public EngineTest {};

TEST_F(RefTest, ARefToAnInterfaceFollowsTheComponentsLife) {
    GameObject* object = GameObject::Create("lamp");
    Ref<Flashing> flashing = object->AddComponent<Lamp>();
    Ref<Flashing> found = object->GetComponent<Flashing>();
    ASSERT_TRUE(flashing);
    EXPECT_EQ(flashing->Flash(), 7);
    EXPECT_TRUE(flashing == found);
    Object::DestroyImmediate(object);
    EXPECT_FALSE(flashing);
    EXPECT_FALSE(found);
    EXPECT_EQ(found.Get(), nullptr);
}

TEST_F(RefTest, ARefToAnInterfaceOfNoEngineObjectReadsAsNull) {
    LooseLamp loose;
    Ref<Flashing> ref = &loose;
    EXPECT_FALSE(ref);
}
