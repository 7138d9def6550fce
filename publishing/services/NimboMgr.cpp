// publishing/services/NimboMgr.cpp — start-up, readiness, the session-start card and resumes.
#include "publishing/services/NimboMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "publishing/services/AnalyticsService.h"
#include "publishing/services/AppLifeCycleManager.h"
#include "publishing/services/BannerService.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/DecisionService.h"
#include "publishing/services/LocationService.h"
#include "publishing/services/NimboEventHub.h"
#include "publishing/services/NimboRateUsService.h"
#include "publishing/services/RewardedAdService.h"
#include "publishing/services/ServiceOverlay.h"
#include "publishing/services/SocialService.h"

// Declared in the order they depend on each other: the overlay and consent come first.
struct NimboMgr::Services {
    // Members are built in the order they are declared below, whatever the order of this list, and
    // destroyed in reverse. The order matters because later services take references to earlier
    // ones: analytics, for example, needs consent and decisions to exist already.
    Services(const PublishingSettings& s, const DecisionSettings& d)
        : settings(s),
          overlay(s.cards),
          consent(overlay),
          locations(overlay, s),
          banners(overlay, s.cardCountdownSeconds),
          rewardedAds(overlay, s.rewardedCountdownSeconds),
          decisions(d),
          analytics(consent, decisions),
          social(overlay),
          rateUs(overlay),
          lifeCycle(overlay) {}

    // A copy, so changing the static settings after Setup does not reach the running services.
    PublishingSettings settings;
    ServiceOverlay overlay;
    ConsentService consent;
    LocationService locations;
    BannerService banners;
    RewardedAdService rewardedAds;
    DecisionService decisions;
    AnalyticsService analytics;
    SocialService social;
    NimboRateUsService rateUs;
    AppLifeCycleManager lifeCycle;
};

// Constructor and destructor are defined here, where Services is a complete type, because the
// unique_ptr has to be able to delete it.
NimboMgr::NimboMgr() = default;
NimboMgr::~NimboMgr() = default;

// The services must exist before the routine starts, since Startup reads its delay from them. From
// here IsSetUp is true, while IsReady stays false until that delay has passed.
void NimboMgr::Setup() {
    if (services) return;
    services = std::make_unique<Services>(settings, decisionSettings);
    Log::Info("NimboMgr: starting the services");
    StartRoutine(Startup());
}

Routine NimboMgr::Startup() {
    co_await RealSeconds(services->settings.readyDelaySeconds);
    // Set before the notices go out, so a handler that asks IsReady already gets true.
    isReady = true;
    Log::Info("NimboMgr: services ready");
    NimboEventHub::SdkReady().Raise();
    NimboEventHub::ConfigurationLoaded().Raise();
    // The handle is kept so that a new session can stop this preparation and begin another.
    sessionStartRoutine = StartRoutine(PrepareSessionStart());
}

// Waits for the game to report ready (no longer than the ready time-out), then gives the
// session-start card its loading time.
Routine NimboMgr::PrepareSessionStart() {
    const float cardSeconds = services->settings.sessionStartCardSeconds;
    // A negative loading time switches the session-start card off; 0 still prepares it, without
    // the extra wait.
    if (cardSeconds < 0) co_return;
    // The deadline is fixed once, on unscaled time: starting at 100 with a time-out of 10 gives up
    // at 110, even if the game's own time stands still.
    const double giveUp = Time::UnscaledTime() + services->lifeCycle.ReadyTimeoutSeconds();
    co_await Until([this, giveUp] { return appReportedReady || Time::UnscaledTime() >= giveUp; });
    if (!appReportedReady) Log::Warning("NimboMgr: the game has not reported ready; preparing the session start anyway");
    co_await RealSeconds(cardSeconds);
    services->locations.LoadSessionStart();
}

// Only sets the flag that PrepareSessionStart waits on, so calling it early or repeatedly does no
// harm.
void NimboMgr::AppIsReady() {
    appReportedReady = true;
    Log::Info("NimboMgr: the app is ready");
}

// Unscaled time keeps cards counting down and decision answers arriving while the game's time is
// slowed or stopped.
void NimboMgr::Update() {
    if (!services) return;
    services->overlay.Tick(Time::UnscaledDeltaTime());
    services->decisions.Tick(Time::UnscaledDeltaTime());
}

void NimboMgr::OnApplicationPause(bool isPaused) {
    if (!services) return;
    if (isPaused) {
        services->lifeCycle.WentToBackground(Clock::Now());
        return;
    }
    // Asked before the readiness test, so a return during start-up still reaches the life-cycle
    // manager and closes the departure it recorded. The result is then dropped, and no resume
    // notice goes out.
    const std::optional<AppLifeCycleResumeState> state = services->lifeCycle.ReturnedFromBackground(Clock::Now());
    if (!state || !isReady) return;
    const bool newSession = *state == AppLifeCycleResumeState::ALCRS_NEW_SESSION ||
                            *state == AppLifeCycleResumeState::ALCRS_RESTART_APP;
    // Cleared before the notice is raised: a handler may call AppIsReady in response, and clearing
    // afterwards would wipe out that report.
    if (newSession) appReportedReady = false;
    NimboEventHub::Resume().Raise(*state);
    if (newSession) {
        // A preparation left over from the previous session would otherwise run beside the new one
        // and could load the card a second time.
        StopRoutine(sessionStartRoutine);
        sessionStartRoutine = StartRoutine(PrepareSessionStart());
    }
}

void NimboMgr::AddBreadCrumb(std::string_view text) { Log::Info("Breadcrumb: {}", text); }

// These accessors lend pointers into Services; the manager keeps ownership, and callers must allow
// for null before Setup.
ServiceOverlay* NimboMgr::Overlay() const { return services ? &services->overlay : nullptr; }
LocationService* NimboMgr::Locations() const { return services ? &services->locations : nullptr; }
BannerService* NimboMgr::Banners() const { return services ? &services->banners : nullptr; }
RewardedAdService* NimboMgr::RewardedAds() const { return services ? &services->rewardedAds : nullptr; }
AnalyticsService* NimboMgr::Analytics() const { return services ? &services->analytics : nullptr; }
DecisionService* NimboMgr::Decisions() const { return services ? &services->decisions : nullptr; }
SocialService* NimboMgr::Social() const { return services ? &services->social : nullptr; }
NimboRateUsService* NimboMgr::RateUs() const { return services ? &services->rateUs : nullptr; }
ConsentService* NimboMgr::Consent() const { return services ? &services->consent : nullptr; }
AppLifeCycleManager* NimboMgr::LifeCycle() const { return services ? &services->lifeCycle : nullptr; }
