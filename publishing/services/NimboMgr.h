// publishing/services/NimboMgr.h — the local services beneath the façade: their manager, one
// object per service, and the overlay they show over the game. Nothing here needs the network.
// It lives on the façade's object for the whole run and is driven by the game loop: readiness
// comes a moment after Setup, cards count down on real time, returns from the background are
// classified into new sessions.
#pragma once

#include "engine/core/Component.h"
#include "publishing/services/DecisionSettings.h"
#include "publishing/services/PublishingSettings.h"

#include <memory>
#include <string_view>

class ServiceOverlay;
class LocationService;
class BannerService;
class RewardedAdService;
class AnalyticsService;
class DecisionService;
class SocialService;
class NimboRateUsService;
class ConsentService;
class AppLifeCycleManager;

class NimboMgr : public Component {
public:
    // The services' tuning, set from content at start-up; Setup takes a copy.
    static inline PublishingSettings settings;
    // The decision service's tuning, set from content at start-up the same way.
    static inline DecisionSettings decisionSettings;

    NimboMgr();
    ~NimboMgr() override;

    // Starts the services; the ready notice and the configuration-loaded notice follow
    // readyDelaySeconds later. Later calls do nothing.
    void Setup();
    bool IsSetUp() const { return services != nullptr; }
    bool IsReady() const { return isReady; }
    // The game has started (or come back from a break) and may now be covered by a card.
    void AppIsReady();

    // The services, null before Setup.
    ServiceOverlay* Overlay() const;
    LocationService* Locations() const;
    BannerService* Banners() const;
    RewardedAdService* RewardedAds() const;
    AnalyticsService* Analytics() const;
    DecisionService* Decisions() const;
    SocialService* Social() const;
    NimboRateUsService* RateUs() const;
    ConsentService* Consent() const;
    AppLifeCycleManager* LifeCycle() const;

    // A trail of what the game did last, for reading a log after a crash.
    void AddBreadCrumb(std::string_view text);

protected:
    void Update() override;
    void OnApplicationPause(bool isPaused) override;

private:
    struct Services;

    Routine Startup();
    Routine PrepareSessionStart();

    std::unique_ptr<Services> services;
    bool isReady = false;
    bool appReportedReady = false;
    RoutineHandle sessionStartRoutine;
};
