// publishing/services/NimboEventHub.h — the notifications the local services send to the
// façade, all on the main thread. Raising an event nobody listens to does nothing.
#pragma once

#include "engine/core/Event.h"
#include "publishing/services/AppLifeCycleResumeState.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class NimboEventHub {
public:
    static Event<>& SdkReady();
    static Event<>& ConfigurationLoaded();
    static Event<AppLifeCycleResumeState>& Resume();
    // Placement notices carry the placement's name ("sessionStart", "postLevel", ...).
    static Event<std::string>& PlacementLoaded();
    static Event<std::string>& PlacementShown();
    static Event<std::string>& PlacementShowFailed();
    static Event<std::string>& PlacementClosed();
    // True while a full-screen card covers the game, false when it has gone.
    static Event<bool>& PauseGameMusic();
    // True when the reward was earned.
    static Event<bool>& RewardedClosed();
    // The banner was tapped and opens over the game; closed when it is gone again.
    static Event<>& BannerWillDisplay();
    static Event<>& BannerClosed();
    // A decision request has its answer: the test's name and the answer's parameter map (empty
    // when no answer came). Its handlers are those of this run of the loop only.
    static Event<const std::string&, const nlohmann::json&>& EngagementComplete();
};
