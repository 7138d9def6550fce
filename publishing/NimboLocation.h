// publishing/NimboLocation.h — advertising placements, sent to the services by value name.
#pragma once

#include <optional>
#include <string_view>

// Numbers the placements and converts between them and their names. The lookup by name tries the
// values in turn through ToString, so the two directions cannot disagree.
enum class NimboLocation {
    sceneTransitions = 0,
    sessionStart = 1,
    moreApps = 2,
    moreAppsInThisSeries = 3,
    backToMainMenu = 4,
    replayLevel = 5,
    preLevel = 6,
    postLevel = 7,
    fail = 8,
    retry = 9,
    inScene = 10,
};

constexpr std::string_view ToString(NimboLocation location) {
    // There is no default case, so a compiler can warn when a new value has no name here.
    switch (location) {
        case NimboLocation::sceneTransitions: return "sceneTransitions";
        case NimboLocation::sessionStart: return "sessionStart";
        case NimboLocation::moreApps: return "moreApps";
        case NimboLocation::moreAppsInThisSeries: return "moreAppsInThisSeries";
        case NimboLocation::backToMainMenu: return "backToMainMenu";
        case NimboLocation::replayLevel: return "replayLevel";
        case NimboLocation::preLevel: return "preLevel";
        case NimboLocation::postLevel: return "postLevel";
        case NimboLocation::fail: return "fail";
        case NimboLocation::retry: return "retry";
        case NimboLocation::inScene: return "inScene";
    }
    // Reached only for a number outside the list, such as 11 cast to the enum.
    return "";
}

// The placement with this value name; nothing for an unknown name.
constexpr std::optional<NimboLocation> NimboLocationFromName(std::string_view name) {
    // Needs the values to run from 0 without gaps and inScene to stay last. The name "fail" is
    // found at i = 8.
    for (int i = 0; i <= static_cast<int>(NimboLocation::inScene); ++i) {
        if (ToString(static_cast<NimboLocation>(i)) == name) return static_cast<NimboLocation>(i);
    }
    return std::nullopt;
}

// Progress of the session-start placement.
enum class SessionStateState { Loading = 0, PendingView = 1, Shown = 2 };
