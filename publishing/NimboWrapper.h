// publishing/NimboWrapper.h — the one façade through which the game reaches the publisher's
// services: advertising placements, banners, rewarded advertisements, analytics, the
// leaderboard, rate-us, privacy and more-games. Callers check the persisted ads-enabled flag
// themselves and treat a false answer as "no advertisement" and go on.
#pragma once

#include "engine/core/Event.h"
#include "flow/Singleton.h"
#include "publishing/EventData.h"
#include "publishing/NimboLocation.h"
#include "publishing/Promise.h"

#include <string>

class NimboWrapper : public Singleton<NimboWrapper> {
public:
    // Shared flags (one copy for the run).
    static inline bool IsNimboReady = false;  // set once the services announce readiness
    static inline bool AppIsReady = false;    // set by the start-up scene
    static inline bool shouldPlayMusic = true;  // false while the services cover the game

    SessionStateState SessionStartState = SessionStateState::Loading;

    // First call sets the services up and answers true; later calls answer false.
    bool InitializeNimboCore();
    void ReportAppIsReady();

    // Always resolves: false at once if nothing can be shown, else when the placement
    // closes (true) or fails (false). A new request replaces a pending one.
    Promise ShowLocation(NimboLocation location, bool show_loader);
    Promise ShowInterstitialPostLevel() { return ShowLocation(NimboLocation::postLevel, false); }
    bool ShowBanner();
    void HideBanner();
    bool IsRVReady();
    // True only if the reward was earned; false at once when none is ready.
    Promise ShowRV();
    // True when there is no connection and the message is already shown.
    bool NoInternetConnectionPopup();
    // True when the services consumed the back press.
    bool HandleBackButton();
    void RequestUpdateLeaderboard(int score);
    void RequestOpenLeaderboard();
    void RequestRateUs(bool userAction);
    void RequestRateUsNeverShow();
    bool IsMoreAppsReady();
    Promise RequestMoreApps() { return ShowLocation(NimboLocation::moreApps, false); }
    void ShowPrivacySettings();
    bool ShouldShowPrivacyPolicyOption();
    // False when the services are not ready: nothing is sent.
    bool LogEvent(const std::string& eventName, const EventData& eventData);
    void NativeLog(const std::string& message);
    bool HasInternetConnection();

    static Event<>& NimboReadyEvent();
    static Event<>& OnConfigurationLoaded();
    static Event<>& NimboBannerDisplayEvent();
    static Event<bool>& PauseGameMusicEvent();

private:
    bool nimboInitialied = false;
    bool areBannersActive = false;
    Promise showLocationPromise;
    Promise showRVPromise;
};
