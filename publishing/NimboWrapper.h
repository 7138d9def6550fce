// publishing/NimboWrapper.h — the one façade through which the game reaches the publisher's
// services: advertising placements, banners, rewarded advertisements, analytics, the
// leaderboard, rate-us, privacy and more-games. Beneath it run the local services (NimboMgr).
// Callers check the persisted ads-enabled flag themselves and treat a false answer as "no
// advertisement" and go on. Created on first use; lives for the whole run.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Event.h"
#include "flow/Singleton.h"
#include "publishing/EventData.h"
#include "publishing/InterstitialShowState.h"
#include "publishing/NimboLocation.h"
#include "publishing/Promise.h"
#include "publishing/services/AppLifeCycleResumeState.h"

#include <string>
#include <string_view>
#include <vector>

class NimboMgr;
class NetworkCheck;
class LocationService;
class BannerService;
class RewardedAdService;
class AnalyticsService;
class SocialService;
class NimboRateUsService;
class ConsentService;
class AppLifeCycleManager;

class NimboWrapper : public Singleton<NimboWrapper> {
public:
    // Shared flags (one copy for the run).
    // Kept for one run of the game.
    static inline RunLocal<bool> IsNimboReady{false};      // set once the services announce readiness
    static inline RunLocal<bool> AppIsReady{false};        // set by the start-up scene
    static inline RunLocal<bool> shouldPlayMusic{true};    // false while the services cover the game
    static inline RunLocal<bool> areBannersActive{false};  // the game wants a banner

    SessionStateState SessionStartState = SessionStateState::Loading;

    // First call sets the services up and answers true; later calls answer false.
    bool InitializeNimboCore();
    void ReportAppIsReady();
    // Reports the app ready when the start-up scene has said so, and adopts the given
    // connectivity check when the façade has none.
    void TellNimboAppIsReady(NetworkCheck* check);

    // Placements. Always resolves: false at once if nothing can be shown, else when the card
    // closes (true) or fails (false). A new request replaces a pending one, which then never
    // resolves.
    Promise ShowLocation(NimboLocation location, bool show_loader);
    bool IsLocationReady(NimboLocation location);
    bool IsInterstitialVisible();
    Promise ShowInterstitialPostLevel() { return ShowLocation(NimboLocation::postLevel, false); }
    Promise ShowInterstitialMoreApps() { return ShowLocation(NimboLocation::moreApps, false); }
    Promise ShowInterstitialInScene() { return ShowLocation(NimboLocation::inScene, false); }
    Promise ShowInterstitialMoreAppsInThisSeries() { return ShowLocation(NimboLocation::moreAppsInThisSeries, false); }
    Promise ShowInterstitialBackToMenu() { return ShowLocation(NimboLocation::backToMainMenu, false); }
    Promise ShowInterstitialSceneTransition() { return ShowLocation(NimboLocation::sceneTransitions, false); }
    Promise ShowInterstitialReplayLevel() { return ShowLocation(NimboLocation::replayLevel, false); }
    Promise ShowInterstitialPreLevel() { return ShowLocation(NimboLocation::preLevel, false); }
    Promise ShowInterstitialFail() { return ShowLocation(NimboLocation::fail, false); }
    Promise ShowInterstitialRetry() { return ShowLocation(NimboLocation::retry, false); }
    // Requests the placement and ends one frame after its outcome is known (AttemptState).
    Routine AttemptInterstitial(NimboLocation location);
    InterstitialShowState AttemptState() const { return interstitialShowState; }

    // Banners: the result of ShowBanner says whether a banner went up.
    bool ShowBanner();
    void HideBanner();
    // Puts the banner back after a full-screen card when the game still wants one.
    void ResumeBanner();

    bool IsRVReady();
    // True only if the reward was earned; false at once when none is ready.
    Promise ShowRV();

    // True when there is no connection and the message is already shown.
    bool NoInternetConnectionPopup();
    bool HasInternetConnection();
    // True once the connectivity check has its first result (or when there is no check).
    bool HasCheckedConnection();
    // True when the services consumed the back press (they closed a card or dialog).
    bool HandleBackButton();

    // Adds the score to the running total and sends the total when it grew.
    void RequestUpdateLeaderboard(int score);
    void RequestOpenLeaderboard();
    void RequestRateUs(bool userAction);
    void RequestRateUsNeverShow();
    bool RequestRateUsLargeSatisfactionPoint();
    bool IsMoreAppsReady();
    Promise RequestMoreApps() { return ShowLocation(NimboLocation::moreApps, false); }
    void ShowPrivacySettings();
    bool ShouldShowPrivacyPolicyOption();

    // False when the services are not ready: nothing is sent.
    bool LogEvent(const std::string& eventName, const EventData& eventData);
    void NativeLog(const std::string& message);
    // Asks the analytics service for a decision ("engagement") at the decision point; the answer
    // comes through NimboEventHub::EngagementComplete. False when the services are not ready or
    // refuse: then no answer comes.
    bool RequestEngagement(const std::string& decisionPoint, const EventData& parameters);
    void AddBreadCrumb(const std::string& text);

    // The developer tools' switch that keeps advertising off, kept in the store ("DebugHideAds").
    bool DebugDisableAds() const;
    void SetDebugDisableAds(bool value);

    // The running leaderboard total last sent.
    int LastReportedLeaderboardScore() const { return lastReportedLeaderboardScore; }
    // The local services beneath the façade; null before InitializeNimboCore.
    NimboMgr* Manager() const { return nimboMgr.Get(); }

    static Event<>& NimboReadyEvent();
    static Event<>& OnConfigurationLoaded();
    static Event<>& NimboBannerDisplayEvent();
    static Event<bool>& PauseGameMusicEvent();
    static Event<bool>& RVClosedEvent();
    static Event<bool>& BlockTouchesEvent();
    static Event<>& ReturnFromBackgroundNewSession();
    static Event<>& ReturnFromBackgroundRestartApp();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnNimboReady();
    void OnResume(AppLifeCycleResumeState state);
    void OnPlacementLoaded(const std::string& name);
    void ShowSessionStartIfOwed();
    void OnPlacementShown(const std::string& name);
    void OnPlacementOutcome(bool closed);
    void OnPauseGameMusic(bool pause);
    void OnRewardedClosed(bool result);
    void OnBannerWillDisplay();
    void OnBannerClosed();
    void ResolveLocation(const Promise& request, bool value);
    void ShowNoConnectionMessage();
    // The analytics service once the services are ready; null (with a warning naming `what`)
    // before, or without one.
    AnalyticsService* ReadyAnalytics(std::string_view what) const;

    // The services as fetched when they announced readiness (null before, or without them).
    LocationService* Locations() const;
    BannerService* Banners() const;
    RewardedAdService* RewardedAds() const;
    AnalyticsService* Analytics() const;
    SocialService* Social() const;
    NimboRateUsService* RateUs() const;
    ConsentService* Consent() const;

    bool nimboInitialied = false;
    bool servicesFetched = false;
    Ref<NimboMgr> nimboMgr;
    Ref<NetworkCheck> networkCheck;
    Promise showLocationPromise = Promise::Resolved(false);
    Promise showRVPromise = Promise::Resolved(false);
    bool sessionStartRequiredAfterResume = false;
    bool firstNimboResumed = true;
    int lastReportedLeaderboardScore = 0;
    InterstitialShowState interstitialShowState = InterstitialShowState::Waiting;
    std::vector<EventSubscription> subscriptions;
};
