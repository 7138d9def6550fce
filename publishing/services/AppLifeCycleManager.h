// publishing/services/AppLifeCycleManager.h — the app's life cycle as the services see it: how
// long a stay in the background was (a plain resume, a new session, or a restart), and the back
// key, which closes whatever the services show over the game.
#pragma once

#include "engine/platform/DateTime.h"
#include "publishing/services/AppLifeCycleResumeState.h"

#include <optional>

class ServiceOverlay;

class AppLifeCycleManager {
public:
    explicit AppLifeCycleManager(ServiceOverlay& overlay);

    // Seconds in the background that start a new session, that count as a restart, and that
    // the services wait for the game to report ready after a new session before they prepare
    // its session-start card anyway.
    void SetConfigParams(int sessionTime, int restartTime, int nimboReadyTimeout);
    int ReadyTimeoutSeconds() const { return readyTimeout; }

    // True when the back key closed a card or dialog of the services (the game ignores it then).
    bool OnBackPressed();

    void WentToBackground(DateTime now);
    // How the break that ends now counts; nothing without a matching start.
    std::optional<AppLifeCycleResumeState> ReturnedFromBackground(DateTime now);
    AppLifeCycleResumeState Classify(TimeSpan away) const;

private:
    ServiceOverlay& overlay;
    int sessionTime = 300;
    int restartTime = 3600;
    int readyTimeout = 10;
    std::optional<DateTime> wentAway;
};
