// The object pool: stacks per prefab handed out last-in first-out, callbacks in their order,
// instances destroyed behind the pool's back, and the misuse it reports and ignores.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "racers/Pool.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// One list shared by all recorders, because the pool makes the clones and a test has no hand on
// them beforehand. It outlives each test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes "name.callback" for every callback it hears.
class Recorder : public Component, public IPoolable {
public:
    void OnInstantiated() override { Note("instantiated"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnPopulated() override { Note("populated"); }

private:
    // The object's name carries its clone number, so an entry tells which instance was called as
    // well as what it heard.
    void Note(const char* what) { Calls().push_back(GetGameObject().Name() + "." + what); }
};

// Stands before Recorder on the template and is not poolable. The search for a callback receiver
// has to pass over it, and a request for this very component shows what happens without one.
class Plain : public Component {};

int clones = 0;
// The pool finds its stack by the prefab's address, so every call must return the same object,
// which the static ensures. The builder runs for each clone and gives it the next number.
const Prefab& Template() {
    static const Prefab prefab("Effect", [](GameObject& root) {
        root.SetName("Effect" + std::to_string(++clones));
        root.AddComponent<Plain>();
        root.AddComponent<Recorder>();
    });
    return prefab;
}

class PoolTest : public EngineTest {
protected:
    // Every test counts its clones from 1 and hears only its own callbacks.
    void SetUp() override {
        EngineTest::SetUp();
        clones = 0;
        Calls().clear();
    }

    ObjectPool::Pool pool;
    LogCapture log;
};

TEST_F(PoolTest, GivenBackInstancesAreHandedOutLastFirstWithTheirCallbacks) {
    // Effect1 is pushed first and Effect2 lies on top, which decides the order in which they are
    // handed out below.
    pool.PopulatePool(&Template(), 2, true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect1.populated", "Effect2.populated"}));
    EXPECT_EQ(pool.IdleCount(&Template()), 2);
    Calls().clear();

    GameObject* first = pool.Instantiate(&Template(), true);
    GameObject* second = pool.Instantiate(&Template(), true);
    EXPECT_EQ(first->Name(), "Effect2") << "the stack's top first";
    EXPECT_EQ(second->Name(), "Effect1");
    // After these two calls the stack holds Effect2 below and Effect1 above, so the next request
    // gets Effect1, the object named second.
    pool.Destroy(first, true);
    pool.Destroy(second, true);
    EXPECT_EQ(pool.Instantiate(&Template(), true), second) << "given back A then B: B comes out first";
    EXPECT_EQ(pool.Instantiate(&Template(), true), first);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect2.instantiated", "Effect1.instantiated", "Effect2.destroyed",
                                                 "Effect1.destroyed", "Effect1.instantiated", "Effect2.instantiated"}));
    EXPECT_TRUE(first->ActiveSelf()) << "the pool never hides or shows anything itself";
}

TEST_F(PoolTest, ACountOfZeroRegistersThePrefabAndClonesAreMadeOnDemand) {
    pool.PopulatePool(&Template(), 0, true);
    // Zero means registered but empty. A prefab without a stack reports -1, as the clearing test
    // shows.
    EXPECT_EQ(pool.IdleCount(&Template()), 0);
    EXPECT_TRUE(Calls().empty());
    GameObject* made = pool.Instantiate(&Template(), true);
    // A clone made on demand hears that it was populated before it hears that it was handed out,
    // just as a stocked one would.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect1.populated", "Effect1.instantiated"}));
    pool.Destroy(made, true);
    EXPECT_EQ(pool.IdleCount(&Template()), 1) << "give-backs of a registered prefab are accepted";
    EXPECT_FALSE(pool.IsHandedOut(*made));
}

TEST_F(PoolTest, DeadIdleInstancesAreSkippedAndANewCloneIsMade) {
    pool.PopulatePool(&Template(), 2, false);
    GameObject* top = pool.Instantiate(&Template(), false);
    pool.Destroy(top, false);
    // The object dies while the stack still points to it. DestroyImmediate is needed here, since
    // an ordinary destruction would wait for the end of the frame and leave it alive for the next
    // request.
    Object::DestroyImmediate(top);
    GameObject* next = pool.Instantiate(&Template(), true);
    EXPECT_EQ(next->Name(), "Effect1") << "the dead top was dropped";
    pool.Destroy(next, false);
    // Now the stack holds nothing but a dead entry, so the request has to drop it and go on to
    // make Effect3.
    Object::DestroyImmediate(next);
    Calls().clear();
    GameObject* fresh = pool.Instantiate(&Template(), true);
    EXPECT_EQ(fresh->Name(), "Effect3");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect3.populated", "Effect3.instantiated"}));
}

TEST_F(PoolTest, WithoutCallbacksNothingIsCalledEvenForAFreshClone) {
    pool.PopulatePool(&Template(), 1, false);
    // Takes the single stocked instance, so that the next request is forced to clone.
    pool.Instantiate(&Template(), false);
    GameObject* fresh = pool.Instantiate(&Template(), false);
    pool.Destroy(fresh, false);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PoolTest, ACallbackGoesToTheRequestedComponentOrTheFirstPoolableOne) {
    pool.PopulatePool(&Template(), 0, false);
    Recorder* recorder = pool.Instantiate<Recorder>(&Template(), true);
    ASSERT_NE(recorder, nullptr);
    // The clone Effect2 does have a Recorder, but the request names Plain, so neither its
    // populating nor its handing out is heard.
    Plain* plain = pool.Instantiate<Plain>(&Template(), true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect1.populated", "Effect1.instantiated"}))
        << "a component that is not poolable hears nothing, and its neighbours are not searched";
    Calls().clear();
    pool.Destroy(recorder, true);
    // Given back as an object, the instance is searched for a poolable component, and the Recorder
    // behind Plain is found. That is why Effect2 is heard here and not when it was handed out.
    pool.Destroy(&plain->GetGameObject(), true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect1.destroyed", "Effect2.destroyed"}));
    EXPECT_EQ(pool.IdleCount(&Template()), 2) << "a component gives back its object";
}

TEST_F(PoolTest, HandingOutWithAParentAndAPlacementKeepsTheCallbacksFirst) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    // The position is in world space: x = 1 under a parent at x = 10 leaves a local x of -9.
    GameObject* at = pool.Instantiate(&Template(), {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent->GetTransform(), true);
    EXPECT_EQ(at->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(at->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(at->GetTransform().LocalPosition(), Vector3(-9, 2, 3));
    GameObject* kept = pool.Instantiate(&Template(), &parent->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform().Position(), Vector3::Zero()) << "re-parenting keeps the world position";
}

TEST_F(PoolTest, GivingBackAnObjectNeverHandedOutOnlyCallsItsCallback) {
    pool.PopulatePool(&Template(), 0, true);
    // This clone is made past the pool, so the pool has no record of which stack it belongs to. It
    // gets its callback but is not stacked, and no error is logged.
    GameObject* stranger = Object::Instantiate(Template());
    pool.Destroy(stranger, true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Effect1.destroyed"}));
    EXPECT_EQ(pool.IdleCount(&Template()), 0);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolTest, AnInstanceOfAnUnregisteredPrefabCannotBeGivenBack) {
    // Handing out works without a stack, since a clone can be made at once. Giving back does not,
    // because there is nowhere to put the instance. Populating with a count of 0 is enough to
    // create that place.
    GameObject* loose = pool.Instantiate(&Template(), false);
    pool.Destroy(loose, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to destroy object but no pool was found! Are you sure object was pooled?"));
    EXPECT_TRUE(pool.IsHandedOut(*loose)) << "it stays recorded as handed out";
}

TEST_F(PoolTest, MissingPrefabsAndInstancesAreReportedAndIgnored) {
    // Each of the three calls gets a null and must log its own message. The test has to run
    // through to the end, so none of them may use the pointer.
    pool.PopulatePool(nullptr, 3, true);
    EXPECT_EQ(pool.Instantiate(nullptr, true), nullptr);
    pool.Destroy(nullptr, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to populate pool with null object!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to instantiate null via pool"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to destroy null via pool"));
}

TEST_F(PoolTest, ClearingForgetsTheStacksAndGivingBackEverythingFillsThem) {
    pool.PopulatePool(&Template(), 2, false);
    // One instance is now out and one idle, so clearing can be seen to treat them differently.
    GameObject* out = pool.Instantiate(&Template(), false);
    pool.ClearAllPools(true);
    Frames(1);  // destruction happens at the end of the frame
    // The stack itself is gone, not just emptied, so the count is -1 and not 0.
    EXPECT_EQ(pool.IdleCount(&Template()), -1);
    EXPECT_EQ(Object::FindObjectsByType<Recorder>().size(), 1u) << "only the handed-out instance is left";
    EXPECT_TRUE(pool.IsHandedOut(*out));

    // Registers the prefab again. Without a stack the instance still out could not be given back
    // below.
    pool.PopulatePool(&Template(), 0, false);
    GameObject* second = pool.Instantiate(&Template(), false);
    // Destroyed without telling the pool, so its record of handed-out objects now includes a dead
    // one that the mass give-back must pass over.
    Object::DestroyImmediate(second);
    pool.DestroyInstantiatedObjects();
    // Callbacks were switched off in all earlier calls, so the list holds just what the mass
    // give-back caused.
    EXPECT_EQ(Calls(), (std::vector<std::string>{out->Name() + ".destroyed"})) << "only live instances are given back";
    EXPECT_EQ(pool.IdleCount(&Template()), 1);
    EXPECT_FALSE(pool.IsHandedOut(*out));
}

}  // namespace
