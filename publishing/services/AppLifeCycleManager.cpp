// publishing/services/AppLifeCycleManager.cpp — classifying breaks, the back key.
#include "publishing/services/AppLifeCycleManager.h"

#include "publishing/services/ServiceOverlay.h"

AppLifeCycleManager::AppLifeCycleManager(ServiceOverlay& sharedOverlay) : overlay(sharedOverlay) {}

void AppLifeCycleManager::SetConfigParams(int session, int restart, int nimboReadyTimeout) {
    sessionTime = session;
    restartTime = restart;
    readyTimeout = nimboReadyTimeout;
}

bool AppLifeCycleManager::OnBackPressed() {
    // With no overlay open the key is left to the game.
    if (!overlay.IsOpen()) return false;
    overlay.Close();
    return true;
}

void AppLifeCycleManager::WentToBackground(DateTime now) { wentAway = now; }

std::optional<AppLifeCycleResumeState> AppLifeCycleManager::ReturnedFromBackground(DateTime now) {
    if (!wentAway) return std::nullopt;
    const TimeSpan away = now - *wentAway;
    // Cleared so that one break is counted once; a second return without a new start gives
    // nothing.
    wentAway.reset();
    return Classify(away);
}

AppLifeCycleResumeState AppLifeCycleManager::Classify(TimeSpan away) const {
    // The longer limit is tested first, because a long break passes both. With the defaults of 300
    // and 3600 seconds, 299 is a resume, 300 a new session and 3600 a restart.
    if (away >= TimeSpan::FromSeconds(restartTime)) return AppLifeCycleResumeState::ALCRS_RESTART_APP;
    if (away >= TimeSpan::FromSeconds(sessionTime)) return AppLifeCycleResumeState::ALCRS_NEW_SESSION;
    return AppLifeCycleResumeState::ALCRS_RESUME;
}
