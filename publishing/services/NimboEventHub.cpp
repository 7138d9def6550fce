// publishing/services/NimboEventHub.cpp — one instance of each notification for the run.
#include "publishing/services/NimboEventHub.h"

#include "engine/app/RunLocal.h"

#include <nlohmann/json.hpp>

// Gives senders and listeners a shared place to meet: each accessor holds its event in a
// function-local static and returns a reference to it. The event is built on the first call, so
// listeners may subscribe before any service exists, whatever the start-up order.
Event<>& NimboEventHub::SdkReady() {
    static Event<> event;
    return event;
}

Event<>& NimboEventHub::ConfigurationLoaded() {
    static Event<> event;
    return event;
}

Event<AppLifeCycleResumeState>& NimboEventHub::Resume() {
    static Event<AppLifeCycleResumeState> event;
    return event;
}

Event<std::string>& NimboEventHub::PlacementLoaded() {
    static Event<std::string> event;
    return event;
}

Event<std::string>& NimboEventHub::PlacementShown() {
    static Event<std::string> event;
    return event;
}

Event<std::string>& NimboEventHub::PlacementShowFailed() {
    static Event<std::string> event;
    return event;
}

Event<std::string>& NimboEventHub::PlacementClosed() {
    static Event<std::string> event;
    return event;
}

Event<bool>& NimboEventHub::PauseGameMusic() {
    static Event<bool> event;
    return event;
}

Event<bool>& NimboEventHub::RewardedClosed() {
    static Event<bool> event;
    return event;
}

Event<>& NimboEventHub::BannerWillDisplay() {
    static Event<> event;
    return event;
}

Event<>& NimboEventHub::BannerClosed() {
    static Event<> event;
    return event;
}

// Held per run through RunLocal, unlike the plain statics above, so ask for it afresh instead of
// keeping the reference across runs. The arguments come by reference; a handler that needs them
// later should copy them.
Event<const std::string&, const nlohmann::json&>& NimboEventHub::EngagementComplete() {
    static RunLocal<Event<const std::string&, const nlohmann::json&>> event;
    return event.Value();
}
