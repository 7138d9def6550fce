// Event assets and their listeners; shared variable assets.
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "flow/GameEvent.h"
#include "flow/GameEventArg.h"
#include "flow/GameEventArgs.h"
#include "flow/GameEventIntListener.h"
#include "flow/GameEventListener.h"
#include "flow/VarType.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

// Logs its id into a vector shared by several probes, so that the order of their calls can be
// compared. With unregisterFrom set, the probe removes itself from inside the callback, while
// Raise is still going through the listeners. The vector is borrowed and must outlive the probe.
struct Probe : IGameEventListener {
    std::vector<int>* calls;
    int id;
    GameEventArg* unregisterFrom = nullptr;
    Probe(std::vector<int>* c, int i) : calls(c), id(i) {}
    void OnEventRaised(const std::any&) override {
        calls->push_back(id);
        if (unregisterFrom) unregisterFrom->UnregisterListener(this);
    }
};

}  // namespace

TEST(GameEventArgTest, RaisesFromLastToFirstAndSurvivesSelfRemoval) {
    GameEventArg event;
    std::vector<int> calls;
    Probe a(&calls, 1), b(&calls, 2), c(&calls, 3);
    event.RegisterListener(&a);
    event.RegisterListener(&b);
    event.RegisterListener(&c);
    b.unregisterFrom = &event;
    event.Raise(7);
    // Registered as 1, 2, 3 and called in reverse. Probe b takes itself off during its own call,
    // yet a, which comes after it, still gets this raise; the removal shows in the next one.
    EXPECT_THAT(calls, ::testing::ElementsAre(3, 2, 1));
    calls.clear();
    event.Raise(7);
    EXPECT_THAT(calls, ::testing::ElementsAre(3, 1));
}

TEST(GameEventArgTest, ListMisuseIsAnInvalidOperation) {
    GameEventArg event;
    std::vector<int> calls;
    Probe a(&calls, 1);
    event.RegisterListener(&a);
    // A try block rather than EXPECT_THROW, because the message is compared as well as the type.
    // FAIL() leaves the test at once if nothing is thrown.
    try {
        event.RegisterListener(&a);
        FAIL() << "a second registration must fail";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Duplicate key");
    }
    // The refused registration must leave the list as it was, with one entry: the first removal
    // below then succeeds and the second finds nothing.
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.UnregisterListener(&a);
    try {
        event.UnregisterListener(&a);
        FAIL() << "removing an unregistered listener must fail";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No listener to remove");
    }
}

class ListenerComponents : public EngineTest {};

TEST_F(ListenerComponents, RegisterWhileEnabledAndPassTheirArguments) {
    // Event assets live for the whole run, as the listeners expect.
    GameEventArg& levelStarted = Assets::Get<GameEventArg>("levelStarted");
    GameEvent& plain = Assets::Get<GameEvent>("plain");
    GameObject* go = GameObject::Create("listeners");
    // The object stays inactive while it is put together, so that each listener has its Event
    // before activation enables it and it registers.
    go->SetActive(false);
    auto* intListener = go->AddComponent<GameEventIntListener>();
    intListener->Event = &levelStarted;
    std::vector<int> levels;
    intListener->Response.Add([&](int level) { levels.push_back(level); });
    auto* listener = go->AddComponent<GameEventListener>();
    listener->Event = &plain;
    int plainCalls = 0;
    listener->Response.Add([&] { ++plainCalls; });

    go->SetActive(true);
    levelStarted.Raise(std::any(4));
    plain.Raise();
    EXPECT_THAT(levels, ::testing::ElementsAre(4));
    EXPECT_EQ(plainCalls, 1);

    intListener->SetEnabled(false);
    levelStarted.Raise(std::any(5));
    // Disabling the component takes it off the event's list, so the 5 reaches nobody and levels
    // still holds only the 4.
    EXPECT_EQ(levelStarted.ListenerCount(), 0u);
    EXPECT_THAT(levels, ::testing::ElementsAre(4));
}

TEST(VarTypeTest, IntRangeAddClampsToMaxThenMin) {
    struct Case {
        int min, max, value, add, expected;
    };
    const Case cases[] = {
        {0, 10, 8, 5, 10},
        {0, 10, 8, -20, 0},
        {0, 10, 3, 4, 7},
        {5, 2, 3, 0, 5},  // min wins when min > max
    };
    // 8 + 5 = 13 is cut to 10, and 8 - 20 = -12 is lifted to 0. With min 5 and max 2, 3 is first
    // cut to 2, then lifted to 5; clamping in the other order would end at 2.
    for (const Case& c : cases) {
        IntRangeVar v(c.value);
        v.min = c.min;
        v.max = c.max;
        v.Add(c.add);
        EXPECT_EQ(v.value, c.expected) << c.min << ".." << c.max << " " << c.value << "+" << c.add;
    }
    // Here min keeps its default, and 5 against a max of 10 must read as one half.
    IntRangeVar half(5);
    half.max = 10;
    EXPECT_FLOAT_EQ(half.Normalized(), 0.5f);
    StringVar name("Rusher");
    EXPECT_EQ(name.ToString(), "Rusher");
    FloatVar f(2.5f);
    EXPECT_EQ(static_cast<float>(f), 2.5f);
}
