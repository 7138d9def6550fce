// The component life cycle as written at the top of Component.h.
#include "Recorder.h"
#include "engine/core/Prefab.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the engine a frame at a time and compares the hooks that ran, and their order, with a fixed
// list. A Recorder writes its label and the name of the hook to the Journal, and Frames moves the
// engine on. The journal is shared by all the tests, so SetUp empties it, and tests clear it again
// to look at one stretch alone. Where a test does not clear it, the expected list repeats the
// earlier entries.
class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the next
    // frame.
    EXPECT_THAT(Journal(), ElementsAre("r.Awake", "r.OnEnable"));
    Journal().clear();

    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
    Journal().clear();

    go->SetActive(false);
    go->SetActive(true);
    // Both switches take effect at once, without a frame in between, and coming back on brings no
    // second Awake.
    EXPECT_THAT(Journal(), ElementsAre("r.OnDisable", "r.OnEnable"));
    Journal().clear();

    Object::Destroy(go);
    EXPECT_THAT(Journal(), IsEmpty()) << "destruction waits for the end of the frame";
    Frames(1);
    // An object waiting to be destroyed still gets its full last frame, and only then the two
    // closing hooks.
    EXPECT_THAT(Journal(), ElementsAre("r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    // Must come before AddComponent, which would otherwise run Awake straight away.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_THAT(Journal(), IsEmpty()) << "no Awake while the object is inactive";

    go->SetActive(true);
    // Activating the object wakes even a disabled component, but OnEnable and Start wait until the
    // component itself is enabled.
    EXPECT_THAT(Journal(), ElementsAre("r.Awake"));
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("r.Awake"));

    r->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeBranch) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->GetTransform());
    child->AddComponent<Recorder>("c");
    Journal().clear();
    parent->SetActive(false);
    // The child's own flag is untouched; only the answer that takes its parents into account
    // changes.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_THAT(Journal(), ElementsAre("c.OnDisable"));
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("c.OnDisable")) << "an inactive branch gets no updates";
}

TEST_F(Lifecycle, RefReadsNullOnlyOnceTheObjectIsGone) {
    GameObject* go = GameObject::Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    Ref<GameObject> object = go;
    Object::Destroy(go);
    // Between Destroy and the end of the frame a Ref still leads to the object, so code that must
    // leave out dying objects has to ask IsPendingDestroy.
    EXPECT_TRUE(r && object);
    EXPECT_TRUE(object->IsPendingDestroy());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_FALSE(object);
    EXPECT_EQ(Object::FindFirstObjectByType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DestroyImmediateInsideItsOwnAwakeIsSafe) {
    struct SelfDestroyer : Component {
        // Destroys the object that owns this component while AddComponent is still busy with it,
        // which is why the test does not use what that call returns.
        void Awake() override { Object::DestroyImmediate(&GetGameObject()); }
    };
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> object = go;
    go->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(object);
    // Runs on to show that no phase still tries to reach the destroyed component.
    Frames(2);
}

TEST_F(Lifecycle, PrefabFieldsAreSetBeforeAwakeAndChildrenAwakeAfterTheirParent) {
    Prefab prefab("racer", [](GameObject& root) {
        // The label is set after AddComponent returns and yet appears in the Awake entry, so Awake
        // must be held back until the builder has finished. Outside a prefab it would already have
        // run with the default label.
        root.AddComponent<Recorder>()->label = "root";
        GameObject* child = GameObject::Create("tube", &root.GetTransform());
        child->AddComponent<Recorder>()->label = "tube";
    });
    GameObject* go = Object::Instantiate(prefab, Vector3(1, 2, 3), Quaternion::Identity());
    // The parent is both awake and enabled before its child wakes, so a child's Awake can rely on
    // its parent being ready.
    EXPECT_THAT(Journal(), ElementsAre("root.Awake", "root.OnEnable", "tube.Awake", "tube.OnEnable"));
    EXPECT_EQ(go->Name(), "racer");
    EXPECT_EQ(go->GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, ExecutionOrderComesBeforeCreationOrder) {
    struct Late : Recorder {
        Late() : Recorder("late") {}
        int ExecutionOrder() const override { return 100; }
    };
    struct Early : Recorder {
        Early() : Recorder("early") {}
        int ExecutionOrder() const override { return -100; }
    };
    GameObject* go = GameObject::Create("a");
    // Added in the reverse of the expected order, so the result cannot come from creation order.
    go->AddComponent<Late>();
    go->AddComponent<Recorder>("plain");
    go->AddComponent<Early>();
    Frames(1);
    // Drops the first frame with its Awake, OnEnable and Start entries, so that a plain frame is
    // compared.
    Journal().clear();
    Frames(1);
    // Each phase goes through all three components before the next phase begins.
    EXPECT_THAT(Journal(), ElementsAre("early.FixedUpdate", "plain.FixedUpdate", "late.FixedUpdate", "early.Update",
                                       "plain.Update", "late.Update", "early.LateUpdate", "plain.LateUpdate",
                                       "late.LateUpdate"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this flag the second frame would add another Recorder and its entries would
            // be in the list as well.
            if (done) return;
            done = true;
            GetGameObject().AddComponent<Recorder>("new");
        }
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    Frames(1);
    // The new component wakes inside the Update that adds it but gets no LateUpdate in that same
    // frame.
    EXPECT_THAT(Journal(), ElementsAre("new.Awake", "new.OnEnable"));
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"));
}

TEST_F(Lifecycle, ComponentDestroyedImmediatelyDuringAPhaseIsSkipped) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { Object::DestroyImmediate(victim.Get()); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // The killer's object is created first, so its Update runs ahead of the one b would have had.
    // The victim can be set after AddComponent because Update does not run before the next frame.
    a->AddComponent<Killer>()->victim = b;
    b->AddComponent<Recorder>("b");
    Frames(1);
    // FixedUpdate was over before the kill, so b has it; its Update and LateUpdate are missing,
    // and the closing hooks run in the middle of the phase.
    EXPECT_THAT(Journal(), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.FixedUpdate", "b.OnDisable", "b.OnDestroy"));
}

// Components whose type lacks a hook leave that phase's list after its first frame; the lists
// close up at the end of the frame, and a component destroyed after that is still the one taken out.
TEST_F(Lifecycle, PhasesSkipTypesWithoutTheHookAndKeepTheirOrderAsTheyCloseUp) {
    struct NoHooks : Component {};
    struct UpdateOnly : Component {
        void Update() override { Journal().push_back("u.Update"); }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<NoHooks>();
    go->AddComponent<Recorder>("r1");
    go->AddComponent<UpdateOnly>();
    go->AddComponent<NoHooks>();
    Recorder* r3 = go->AddComponent<Recorder>("r3");
    go->AddComponent<Recorder>("r4");
    // The first frame finds out which types lack a hook, and the second runs on the lists after
    // they have closed up.
    Frames(2);
    // The entries behind the hookless components have moved up by now, so a removal that went by
    // an old position would hit a neighbour, and r4 or u would be missing below.
    Object::DestroyImmediate(r3);
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("r1.FixedUpdate", "r4.FixedUpdate", "r1.Update", "u.Update", "r4.Update",
                                       "r1.LateUpdate", "r4.LateUpdate"));
}

TEST_F(Lifecycle, NoFixedStepsWhileTimeIsStopped) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Time::SetTimeScale(0);
    Journal().clear();
    Frames(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.FixedUpdate"), 0);
    // Update keeps running once a frame at time scale 0; only the fixed steps stop.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Update"), 3);
}

TEST_F(Lifecycle, ASingleStepWhileStoppedRunsExactlyOneFixedStepPerRequest) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Time::SetTimeScale(0);
    const auto steps = [] { return std::count(Journal().begin(), Journal().end(), "r.FixedUpdate"); };
    Journal().clear();
    const double before = Time::TimeSinceStart();
    Time::RequestSingleStep();
    Time::RequestSingleStep();
    // Twice as many frames as requests: the first two take one step each and the other two take
    // none.
    Frames(4);
    EXPECT_EQ(steps(), 2) << "one a frame, for each request";
    EXPECT_NEAR(Time::TimeSinceStart() - before, 2 * Time::FixedDeltaTime(), 1e-6) << "scaled time moves with them";
    Time::RequestSingleStep();
    // With the clock running again, two frames give two fixed steps. Had the request been kept,
    // the stopped frames after them would bring the count to 3.
    Time::SetTimeScale(1);
    Journal().clear();
    Frames(2);
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(steps(), 2) << "a request made before the clock ran again is spent, not kept";
}

TEST_F(Lifecycle, OneFixedStepPerFrameAtSixtyFramesASecond) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Journal().clear();
    // Ten seconds of frames, long enough for a small drift between the frame time and the fixed
    // step to show as one step too few or too many.
    Frames(600);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.FixedUpdate"), 600);
}

// A phase passes over idle components in runs, and still sees at each step what the hooks before
// it changed: one switched on by an earlier hook runs in the same phase, one switched off does not,
// with a hundred idle ones between them.
TEST_F(Lifecycle, AHookThatSwitchesALaterComponentIsSeenInTheSamePhase) {
    struct Switcher : Component {
        Ref<Recorder> on, off;
        // Keeps the switcher quiet through the first frame, in which the other components have
        // their Start.
        bool armed = false;
        void Update() override {
            if (!armed) return;
            on->SetEnabled(true);
            off->SetEnabled(false);
        }
    };
    GameObject* go = GameObject::Create("a");
    auto* switcher = go->AddComponent<Switcher>();
    for (int i = 0; i < 100; ++i) go->AddComponent<Recorder>("idle")->SetEnabled(false);
    Recorder* on = go->AddComponent<Recorder>("on");
    for (int i = 0; i < 100; ++i) go->AddComponent<Recorder>("idle")->SetEnabled(false);
    Recorder* off = go->AddComponent<Recorder>("off");
    switcher->on = on;
    switcher->off = off;
    // Lets on and off start while both are enabled, so no Start turns up in the list compared
    // below.
    Frames(1);
    on->SetEnabled(false);
    switcher->armed = true;
    Journal().clear();
    Frames(1);
    // off still has its FixedUpdate because it is switched off only in the Update phase, and it
    // gets no Update after that. on was disabled during FixedUpdate, so it joins at Update and
    // goes on to LateUpdate. No idle entry may appear.
    EXPECT_THAT(Journal(), ElementsAre("off.FixedUpdate", "on.OnEnable", "off.OnDisable", "on.Update", "on.LateUpdate"));
}
