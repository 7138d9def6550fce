// tests/support/ScopedSubscription.h — a handler on an event for as long as it lives, so that a
// test's handler on one of the game's static events never outlives the test.
#pragma once

#include "engine/core/Event.h"

template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event(event), subscription(event.Add(std::move(handler))) {}
    ~ScopedSubscription() { event.Remove(subscription); }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

private:
    Event<Args...>& event;
    EventSubscription subscription;
};
