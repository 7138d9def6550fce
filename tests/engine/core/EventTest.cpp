// Raising an event while its handlers change the list under it.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Raises events whose handlers add to and remove from the list being walked, then copies an event
// and clears the first one. What heard and calls collect shows which handlers ran and whose
// captured state they used.
TEST(EventTest, AHandlerThatGrowsTheListOrRemovesItselfRunsToItsEndOnItsOwnState) {
    Event<int> event;
    std::vector<std::string> heard;
    EventSubscription self;
    // A capture too large to sit inside the handler's own storage, read after the list has grown.
    const std::string name = "a name long enough to live on the heap";
    // self is captured by reference because it gets its value only after Add returns, while name
    // is copied so that it belongs to the handler itself.
    self = event.Add([&, name](int value) {
        // Adding 64 handlers is meant to make the list move its storage while this one is running;
        // name is read after that and after the removal, so the running handler must outlive both.
        for (int i = 0; i < 64; ++i) event.Add([&heard](int) { heard.push_back("added"); });
        event.Remove(self);
        heard.push_back(name + " " + std::to_string(value));
    });
    event.Add([&heard](int value) { heard.push_back("second " + std::to_string(value)); });

    event.Raise(1);
    ASSERT_EQ(heard.size(), 2u) << "handlers added during the raise wait for the next one";
    EXPECT_EQ(heard[0], name + " 1");
    EXPECT_EQ(heard[1], "second 1");

    heard.clear();
    event.Raise(2);
    // Two handlers plus 64 added less the one removed makes 65. The second raise adds no more,
    // since the handler that did so is gone.
    EXPECT_EQ(event.Count(), 65u) << "the removed handler is gone, the added ones stay";
    EXPECT_EQ(heard.size(), 65u);
    EXPECT_EQ(heard[0], "second 2");
}

TEST(EventTest, ACopyCallsItsOwnHandlersAndKeepsThemWhenTheOriginalIsCleared) {
    int calls = 0;
    Event<> original;
    original.Add([&calls, count = 0]() mutable { calls += ++count; });
    Event<> copy = original;
    original.Clear();
    copy.Raise();
    copy.Raise();
    EXPECT_EQ(calls, 3) << "the copy's handler keeps its own count: 1 then 2";
    original.Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(copy.Count(), 1u);
}
