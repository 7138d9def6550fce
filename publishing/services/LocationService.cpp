// publishing/services/LocationService.cpp — placement readiness, pacing and the card's notices.
#include "publishing/services/LocationService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "publishing/NimboLocation.h"
#include "publishing/services/NimboEventHub.h"
#include "publishing/services/PublishingSettings.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"

namespace {

// Decides whether a named placement may show a card and runs that card from opening to closing.
// IsLocationReady is the gate, and Show passes through it again before opening anything, so
// callers need not ask first. More-games placements skip the pacing rule, and session start waits
// for the flag LoadSessionStart sets. A shown card pauses the music and raises the shown notice;
// its callback later undoes the pause and raises the closed one.
bool IsMoreGames(NimboLocation location) {
    return location == NimboLocation::moreApps || location == NimboLocation::moreAppsInThisSeries;
}

}  // namespace

// The overlay is held by reference and must outlive this service; the numbers are copied from the
// settings.
LocationService::LocationService(ServiceOverlay& sharedOverlay, const PublishingSettings& settings)
    : overlay(sharedOverlay),
      cardSeconds(settings.cardCountdownSeconds),
      sessionStartAfterRaces(settings.sessionStartAfterRaces),
      pacing(settings.interstitialIntervalSeconds) {}

void LocationService::ReportLocation(const std::string& name) { Log::Info("NimboLocationManager: reached location {}", name); }

bool LocationService::IsLocationReady(const std::string& name) const {
    const std::optional<NimboLocation> location = NimboLocationFromName(name);
    if (!location || overlay.IsOpen() || !SaveController::GetAdsEnabled()) return false;
    // The session-start card ignores the pacing interval when asking, yet Show still counts it as
    // an interstitial, so it delays the next paced one.
    if (*location == NimboLocation::sessionStart) return sessionStartLoaded;
    if (IsMoreGames(*location)) return true;
    return pacing.MayShowInterstitial(Time::UnscaledTime());
}

bool LocationService::Show(const std::string& name) {
    if (!IsLocationReady(name)) return false;
    // The callback runs after Show has returned, so it captures its own copy of the name.
    const bool opened = overlay.OpenCard(OverlayKind::PlacementCard, name, cardSeconds, [name](bool) {
        NimboEventHub::PauseGameMusic().Raise(false);
        NimboEventHub::PlacementClosed().Raise(name);
    });
    // Leaving here keeps the pacing and the session-start flag untouched when no card opened.
    if (!opened) return false;
    if (!IsMoreGames(*NimboLocationFromName(name))) pacing.InterstitialShown(Time::UnscaledTime());
    // One load pays for one card; LoadSessionStart must run again before the next.
    if (name == ToString(NimboLocation::sessionStart)) sessionStartLoaded = false;
    NimboEventHub::PauseGameMusic().Raise(true);
    NimboEventHub::PlacementShown().Raise(name);
    return true;
}

bool LocationService::IsViewVisible() const { return overlay.Kind() == OverlayKind::PlacementCard; }

void LocationService::LoadSessionStart() {
    if (!SaveController::GetAdsEnabled()) {
        Log::Info("NimboLocationManager: advertising is off; no session-start card");
        return;
    }
    // Reaching the setting exactly is enough: with 3 asked, 2 races are refused and 3 pass.
    if (SaveController::GetTotalRaceAmmount() < sessionStartAfterRaces) {
        Log::Info("NimboLocationManager: no session-start card before the player's first races");
        return;
    }
    sessionStartLoaded = true;
    NimboEventHub::PlacementLoaded().Raise(std::string(ToString(NimboLocation::sessionStart)));
}
