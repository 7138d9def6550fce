// publishing/NimboWrapper.cpp — the façade's operations on top of the local services. Until the
// services announce readiness, queries answer false, promises resolve false at once and
// requests do nothing but log (and show the no-connection message where asked).
#include "publishing/NimboWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "flow/ServiceNotices.h"
#include "publishing/NetworkCheck.h"
#include "publishing/services/AnalyticsService.h"
#include "publishing/services/AppLifeCycleManager.h"
#include "publishing/services/BannerService.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/LocationService.h"
#include "publishing/services/NimboEventHub.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/NimboRateUsService.h"
#include "publishing/services/RewardedAdService.h"
#include "publishing/services/SocialService.h"
#include "save/HCKeyStore.h"

#include <algorithm>
#include <limits>

namespace {

// Turns the services' hub events and the game's requests into promises, static events and a few
// flags. Awake subscribes to the hub, InitializeNimboCore sets up the manager, and the hub's
// SdkReady then opens the service getters near the end, which give null until that point.
// Placements share one promise: ShowLocation makes it, and a refusal or the hub's closed or failed
// event resolves it. A resume can leave a session-start card owed, which is tried when that
// placement loads.
constexpr std::string_view LastReportedLeaderboardScoreKey = "LastReportedLeaderboardScore";
constexpr std::string_view DebugHideAdsKey = "DebugHideAds";
constexpr int DeltaDnaTarget = 2;

#ifdef NDEBUG
// Fixed at compile time: with NDEBUG defined, ShowLocation does not consult the ads switch.
constexpr bool IsDebugBuild = false;
#else
constexpr bool IsDebugBuild = true;
#endif

}  // namespace

// ---- creation, readiness and resumes ----

void NimboWrapper::Awake() {
    Singleton<NimboWrapper>::Awake();
    if (Instance() != this) return;  // a duplicate, already destroyed
    // Comes after the duplicate check, so a second copy never handles the same hub events.
    Subscribe();
    networkCheck = GetGameObject().AddComponent<NetworkCheck>();
    lastReportedLeaderboardScore = HCKeyStore::GetInt(LastReportedLeaderboardScoreKey, 0);
}

void NimboWrapper::Subscribe() {
    // The handlers hold a Ref and test it, so one that runs after the object is gone does nothing.
    // OnDestroy removes by position, so an entry added or moved here needs the same change there.
    Ref<NimboWrapper> self = this;
    subscriptions = {
        NimboEventHub::SdkReady().Add([self] {
            if (self) self->OnNimboReady();
        }),
        NimboEventHub::Resume().Add([self](AppLifeCycleResumeState state) {
            if (self) self->OnResume(state);
        }),
        NimboEventHub::PlacementLoaded().Add([self](const std::string& name) {
            if (self) self->OnPlacementLoaded(name);
        }),
        NimboEventHub::PlacementShown().Add([self](const std::string& name) {
            if (self) self->OnPlacementShown(name);
        }),
        NimboEventHub::PlacementShowFailed().Add([self](const std::string&) {
            if (self) self->OnPlacementOutcome(false);
        }),
        NimboEventHub::PlacementClosed().Add([self](const std::string&) {
            if (self) self->OnPlacementOutcome(true);
        }),
        NimboEventHub::PauseGameMusic().Add([self](bool pause) {
            if (self) self->OnPauseGameMusic(pause);
        }),
        NimboEventHub::RewardedClosed().Add([self](bool result) {
            if (self) self->OnRewardedClosed(result);
        }),
        NimboEventHub::BannerWillDisplay().Add([self] {
            if (self) self->OnBannerWillDisplay();
        }),
        NimboEventHub::BannerClosed().Add([self] {
            if (self) self->OnBannerClosed();
        }),
        NimboEventHub::ConfigurationLoaded().Add([] { OnConfigurationLoaded().Raise(); }),
    };
}

void NimboWrapper::OnDestroy() {
    Singleton<NimboWrapper>::OnDestroy();
    // A duplicate never subscribed, and indexing its empty list would run out of bounds.
    if (subscriptions.empty()) return;
    // Walks the list in the order Subscribe built it: 0 is SdkReady, 10 is ConfigurationLoaded.
    std::size_t i = 0;
    NimboEventHub::SdkReady().Remove(subscriptions[i++]);
    NimboEventHub::Resume().Remove(subscriptions[i++]);
    NimboEventHub::PlacementLoaded().Remove(subscriptions[i++]);
    NimboEventHub::PlacementShown().Remove(subscriptions[i++]);
    NimboEventHub::PlacementShowFailed().Remove(subscriptions[i++]);
    NimboEventHub::PlacementClosed().Remove(subscriptions[i++]);
    NimboEventHub::PauseGameMusic().Remove(subscriptions[i++]);
    NimboEventHub::RewardedClosed().Remove(subscriptions[i++]);
    NimboEventHub::BannerWillDisplay().Remove(subscriptions[i++]);
    NimboEventHub::BannerClosed().Remove(subscriptions[i++]);
    NimboEventHub::ConfigurationLoaded().Remove(subscriptions[i++]);
    subscriptions.clear();
}

bool NimboWrapper::InitializeNimboCore() {
    if (nimboInitialied) return false;
    // Set before Setup, so a repeated call, even one made during Setup, returns false and sets
    // nothing up twice.
    nimboInitialied = true;
    Log::Info("NimboWrapper: initializing the services");
    nimboMgr = GetComponent<NimboMgr>();
    if (!nimboMgr) nimboMgr = GetGameObject().AddComponent<NimboMgr>();
    nimboMgr->Setup();
    Log::Info("NimboWrapper: services set up");
    return true;
}

void NimboWrapper::ReportAppIsReady() {
    Log::Info("NimboWrapper: app is ready");
    if (nimboMgr) nimboMgr->AppIsReady();
}

// Reports only once AppIsReady is set. The argument is a fallback, used only when no checker is
// held; Awake already adds one.
void NimboWrapper::TellNimboAppIsReady(NetworkCheck* check) {
    if (AppIsReady) ReportAppIsReady();
    if (!networkCheck && check) networkCheck = check;
}

void NimboWrapper::OnNimboReady() {
    // A later SdkReady skips this block but still raises the event below, so listeners must cope
    // with hearing it more than once.
    if (!servicesFetched) {
        if (AppLifeCycleManager* lifeCycle = nimboMgr ? nimboMgr->LifeCycle() : nullptr) {
            // Seconds: a new session after five minutes away, a restart after an hour.
            lifeCycle->SetConfigParams(300, 3600, 10);
        }
        // Stays false without a manager while IsNimboReady still turns true, which is why the
        // queries test both the flag and the service pointer.
        servicesFetched = static_cast<bool>(nimboMgr);
        IsNimboReady = true;
    }
    // Raised after the flags are set, so a listener that queries the façade from its handler is
    // not refused as not ready.
    NimboReadyEvent().Raise();
}

// A new session or a restart leaves a session-start card owed; other states are only logged. While
// firstNimboResumed is set, such a resume counts as the launch: it clears the flag and raises no
// return-from-background event.
void NimboWrapper::OnResume(AppLifeCycleResumeState state) {
    switch (state) {
        case AppLifeCycleResumeState::ALCRS_NEW_SESSION:
            sessionStartRequiredAfterResume = true;
            if (firstNimboResumed) {
                firstNimboResumed = false;
            } else {
                ReturnFromBackgroundNewSession().Raise();
            }
            break;
        case AppLifeCycleResumeState::ALCRS_RESTART_APP:
            sessionStartRequiredAfterResume = true;
            if (!firstNimboResumed) {
                // For a restart the report goes out before the event, and the return keeps the
                // shared call at the end from reporting a second time.
                TellNimboAppIsReady(nullptr);
                ReturnFromBackgroundRestartApp().Raise();
                return;
            }
            firstNimboResumed = false;
            break;
        default: Log::Info("NimboWrapper: resumed with {}", ToString(state)); break;
    }
    TellNimboAppIsReady(nullptr);
}

void NimboWrapper::OnPlacementLoaded(const std::string& name) {
    if (name != ToString(NimboLocation::sessionStart)) return;
    // Only Loading moves on, so another load of the same placement does not set a Shown card back
    // to pending.
    if (SessionStartState == SessionStateState::Loading) SessionStartState = SessionStateState::PendingView;
    ShowSessionStartIfOwed();
}

void NimboWrapper::ShowSessionStartIfOwed() {
    if (!sessionStartRequiredAfterResume) return;
    // Cleared before the checks, so one resume gives one attempt: if the card is refused below, it
    // is not tried again until another resume asks for it.
    sessionStartRequiredAfterResume = false;
    // ShowLocation would replace the shared promise, and the caller still waiting on the current
    // one would lose its result.
    if (showLocationPromise.IsPending()) {
        Log::Info("NimboWrapper: session start prevented, a placement is pending");
        return;
    }
    if (!IsLocationReady(NimboLocation::sessionStart)) {
        Log::Info("NimboWrapper: session start is not ready");
        return;
    }
    ShowLocation(NimboLocation::sessionStart, false);
}

// ---- placements ----

bool NimboWrapper::IsLocationReady(NimboLocation location) {
    LocationService* locations = Locations();
    if (!IsNimboReady || !locations) return false;
    const std::string name(ToString(location));
    // Asking also reports the placement to the service, so this is more than a plain query.
    locations->ReportLocation(name);
    return locations->IsLocationReady(name);
}

// The promise gives true when the card closes and false when it is refused, has no source or fails
// to show. The first matching refusal is the reason that gets logged.
Promise NimboWrapper::ShowLocation(NimboLocation location, bool /*show_loader*/) {
    showLocationPromise = Promise();
    const std::string name(ToString(location));
    const char* refusal = nullptr;
    if (IsDebugBuild && DebugDisableAds()) {
        refusal = "advertising is switched off";
    } else if (!IsNimboReady) {
        refusal = "the services are not ready";
    } else if (!Locations()) {
        refusal = "there is no placement service";
    } else if (!IsLocationReady(location)) {
        refusal = "the placement is not ready";
    }
    // The copy shares its outcome with the member, so a hub event resolves both. It also keeps
    // this call on its own request should a callback start another ShowLocation in the meantime.
    const Promise request = showLocationPromise;
    if (refusal) {
        Log::Info("NimboWrapper: no placement {}: {}", name, refusal);
        ResolveLocation(request, false);
        return request;
    }
    Locations()->ReportLocation(name);
    Log::Info("NimboWrapper: showing placement {}", name);
    AddBreadCrumb("Nimbo.LocationManager.ShowLocation: " + name);
    if (!Locations()->Show(name)) {
        Log::Info("NimboLocationManagerProvider - no source for location:" + name);
        ResolveLocation(request, false);
    } else if (request.IsPending()) {  // a card that closed at once has unblocked touches already
        BlockTouchesEvent().Raise(true);
    }
    return request;
}

// Touches are unblocked even for a refused request that never blocked them, so listeners must
// accept a false with no true before it.
void NimboWrapper::ResolveLocation(const Promise& request, bool value) {
    request.Resolve(value);
    BlockTouchesEvent().Raise(false);
}

void NimboWrapper::OnPlacementShown(const std::string& name) { Log::Info("On Location Shown: " + name); }

// An outcome that finds no pending promise resolves nothing, but the banner is still brought back
// if one is wanted.
void NimboWrapper::OnPlacementOutcome(bool closed) {
    if (showLocationPromise.IsPending()) ResolveLocation(showLocationPromise, closed);
    ResumeBanner();
}

Routine NimboWrapper::AttemptInterstitial(NimboLocation location) {
    // Set before ShowLocation, because a refused request is already resolved when Done is
    // attached. Setting Waiting afterwards could overwrite Failed, and the wait below would never
    // end.
    interstitialShowState = InterstitialShowState::Waiting;
    Ref<NimboWrapper> self = this;
    ShowLocation(location, false).Done([self](bool shown) {
        if (self) self->interstitialShowState = shown ? InterstitialShowState::Showing : InterstitialShowState::Failed;
    });
    co_await Until([this] { return interstitialShowState != InterstitialShowState::Waiting; });
    co_await NextFrame();
}

bool NimboWrapper::IsInterstitialVisible() { return IsNimboReady && Locations() && Locations()->IsViewVisible(); }

// ---- banners and music ----

bool NimboWrapper::ShowBanner() {
    // Records the wish even when no banner can be shown now, so ResumeBanner tries again after the
    // next placement outcome.
    areBannersActive = true;
    if (DebugDisableAds()) return false;
    const bool shown = Banners() && Banners()->Show();
    Log::Info("NimboWrapper: show banner: {}", shown);
    return shown;
}

void NimboWrapper::HideBanner() {
    areBannersActive = false;
    if (BannerService* banners = Banners()) banners->Hide();
}

void NimboWrapper::ResumeBanner() {
    if (areBannersActive) ShowBanner();
}

void NimboWrapper::OnBannerWillDisplay() {
    PauseGameMusicEvent().Raise(true);
    NimboBannerDisplayEvent().Raise();
    shouldPlayMusic = false;
}

void NimboWrapper::OnBannerClosed() {
    PauseGameMusicEvent().Raise(false);
    shouldPlayMusic = true;
}

void NimboWrapper::OnPauseGameMusic(bool pause) {
    PauseGameMusicEvent().Raise(pause);
    // The flag is the opposite of the event: pause true leaves shouldPlayMusic false.
    shouldPlayMusic = !pause;
}

bool NimboWrapper::DebugDisableAds() const { return HCKeyStore::GetInt(DebugHideAdsKey, 0) != 0; }

void NimboWrapper::SetDebugDisableAds(bool value) {
    HCKeyStore::SetBool(DebugHideAdsKey, value);
    HCKeyStore::Save();
    // Switching ads off hides the banner at once but leaves areBannersActive alone, so after
    // switching them on again ResumeBanner can restore it.
    if (value) {
        if (BannerService* banners = Banners()) banners->Hide();
    }
}

// ---- rewarded advertisements ----

bool NimboWrapper::IsRVReady() { return IsNimboReady && RewardedAds() && RewardedAds()->IsAdReady(); }

Promise NimboWrapper::ShowRV() {
    // Made before ShowAd, so a close that arrives during that call finds a promise to resolve.
    showRVPromise = Promise();
    const Promise request = showRVPromise;
    if (IsRVReady()) {
        RewardedAds()->ShowAd();
    } else {
        request.Resolve(false);
    }
    return request;
}

void NimboWrapper::OnRewardedClosed(bool result) {
    if (!showRVPromise.IsPending()) {
        Log::Warning("get rv result, promise is null!");
    } else {
        showRVPromise.Resolve(result);
    }
    // Raised with or without a waiting promise, so listeners hear of each close.
    RVClosedEvent().Raise(result);
}

// ---- connectivity-gated requests ----

bool NimboWrapper::HasInternetConnection() { return networkCheck && networkCheck->HasInternetConnection(); }

// Without a checker there is no result to wait for, so the answer is true and a caller polling it
// does not wait forever.
bool NimboWrapper::HasCheckedConnection() { return !networkCheck || networkCheck->HasTested(); }

void NimboWrapper::ShowNoConnectionMessage() {
    if (networkCheck) networkCheck->ShowNoInternetConnectionMessage();
}

// True means the caller should stop, as the message has been asked for. Before the first test has
// finished the connection also counts as absent; HasCheckedConnection tells the two cases apart.
bool NimboWrapper::NoInternetConnectionPopup() {
    if (HasInternetConnection()) return false;
    ShowNoConnectionMessage();
    return true;
}

void NimboWrapper::RequestUpdateLeaderboard(int score) {
    // Added in 64 bits and kept within int, so a huge score cannot wrap the total negative.
    const long long sum = static_cast<long long>(lastReportedLeaderboardScore) + score;
    // With a last total of 2147483000 and a score of 1000, the sum 2147484000 is held at
    // 2147483647.
    const int total = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Log::Info("NimboWrapper: leaderboard total {}", total);
    SocialService* social = Social();
    if (!social) {
        Log::Info("NimboWrapper socialService=null");
        return;
    }
    // A zero or negative score, or a total already at the int maximum, ends here with nothing sent
    // or saved.
    if (total <= lastReportedLeaderboardScore) return;
    social->SetPlayerScore(NimboMgr::settings.leaderboardId, total);
    // Kept and saved as the base for the next score: after 500, a score of 120 sends 620, even
    // after a restart.
    lastReportedLeaderboardScore = total;
    HCKeyStore::SetInt(LastReportedLeaderboardScoreKey, total);
    HCKeyStore::Save();
}

void NimboWrapper::RequestOpenLeaderboard() {
    if (!HasInternetConnection()) {
        ShowNoConnectionMessage();
        return;
    }
    Log::Info("NimboWrapper: opening the leaderboard");
    if (SocialService* social = Social()) social->ShowLeaderboard();
}

void NimboWrapper::RequestRateUs(bool userAction) {
    if (HasInternetConnection()) {
        if (NimboRateUsService* rateUs = RateUs()) rateUs->Show(userAction);
    } else if (userAction) {
        ShowNoConnectionMessage();
    }
}

void NimboWrapper::RequestRateUsNeverShow() {
    if (NimboRateUsService* rateUs = RateUs()) rateUs->NeverShow();
}

bool NimboWrapper::RequestRateUsLargeSatisfactionPoint() {
    NimboRateUsService* rateUs = RateUs();
    return rateUs && rateUs->LargeSatisfactionPointReached();
}

// Brings up the no-connection message when offline, so it suits a click, as in MoreApps, rather
// than polling.
bool NimboWrapper::IsMoreAppsReady() {
    if (HasInternetConnection()) return IsLocationReady(NimboLocation::moreApps);
    ShowNoConnectionMessage();
    return false;
}

// ---- other operations ----

bool NimboWrapper::HandleBackButton() {
    AppLifeCycleManager* lifeCycle = nimboMgr ? nimboMgr->LifeCycle() : nullptr;
    // False, also when there is no life-cycle manager, leaves the press to the caller.
    return lifeCycle && lifeCycle->OnBackPressed();
}

void NimboWrapper::ShowPrivacySettings() {
    if (ConsentService* consent = Consent()) consent->ShowPrivacySettings();
}

bool NimboWrapper::ShouldShowPrivacyPolicyOption() {
    ConsentService* consent = Consent();
    return consent && consent->ShouldShowPrivacyPolicyOption();
}

// The text completes "failed to ..." in the warning. Null means the reason is already logged, so
// callers just return false.
AnalyticsService* NimboWrapper::ReadyAnalytics(std::string_view what) const {
    if (!IsNimboReady) {
        Log::Warning("failed to {} because Nimbo is not ready", what);
        return nullptr;
    }
    AnalyticsService* analytics = Analytics();
    if (!analytics) Log::Warning("failed to {} because the analytics service is null", what);
    return analytics;
}

bool NimboWrapper::LogEvent(const std::string& eventName, const EventData& eventData) {
    AnalyticsService* analytics = ReadyAnalytics("log deltaDNA event");
    if (!analytics) return false;
    analytics->LogEvent(DeltaDnaTarget, eventName, eventData, false);
    // True means the event was handed to the analytics service, not that it was delivered.
    return true;
}

bool NimboWrapper::RequestEngagement(const std::string& decisionPoint, const EventData& parameters) {
    AnalyticsService* analytics = ReadyAnalytics("request an engagement");
    return analytics && analytics->RequestEngagement(decisionPoint, parameters);
}

void NimboWrapper::NativeLog(const std::string& message) { Log::Info(message); }

void NimboWrapper::AddBreadCrumb(const std::string& text) {
    if (nimboMgr) nimboMgr->AddBreadCrumb(text);
}

// ---- services as fetched at readiness ----

LocationService* NimboWrapper::Locations() const { return servicesFetched && nimboMgr ? nimboMgr->Locations() : nullptr; }
// These getters ask the manager on each call and give null until OnNimboReady has set
// servicesFetched, so callers test the result before using it.
BannerService* NimboWrapper::Banners() const { return servicesFetched && nimboMgr ? nimboMgr->Banners() : nullptr; }
RewardedAdService* NimboWrapper::RewardedAds() const {
    return servicesFetched && nimboMgr ? nimboMgr->RewardedAds() : nullptr;
}
AnalyticsService* NimboWrapper::Analytics() const { return servicesFetched && nimboMgr ? nimboMgr->Analytics() : nullptr; }
SocialService* NimboWrapper::Social() const { return servicesFetched && nimboMgr ? nimboMgr->Social() : nullptr; }
NimboRateUsService* NimboWrapper::RateUs() const { return servicesFetched && nimboMgr ? nimboMgr->RateUs() : nullptr; }
ConsentService* NimboWrapper::Consent() const { return servicesFetched && nimboMgr ? nimboMgr->Consent() : nullptr; }

// ---- events ----

Event<>& NimboWrapper::NimboReadyEvent() {
    // A function-local static is created on first use, so listeners can subscribe before the
    // façade exists, and their subscriptions do not depend on its lifetime. The other static
    // events here work the same way.
    static Event<> event;
    return event;
}
Event<>& NimboWrapper::OnConfigurationLoaded() {
    static Event<> event;
    return event;
}
// This event belongs to ServiceNotices, so listeners added there and listeners added here hear the
// same raise.
Event<>& NimboWrapper::NimboBannerDisplayEvent() { return ServiceNotices::BannerDisplay(); }
Event<bool>& NimboWrapper::PauseGameMusicEvent() {
    static Event<bool> event;
    return event;
}
Event<bool>& NimboWrapper::RVClosedEvent() {
    static Event<bool> event;
    return event;
}
Event<bool>& NimboWrapper::BlockTouchesEvent() {
    static Event<bool> event;
    return event;
}
Event<>& NimboWrapper::ReturnFromBackgroundNewSession() {
    static Event<> event;
    return event;
}
Event<>& NimboWrapper::ReturnFromBackgroundRestartApp() {
    static Event<> event;
    return event;
}
