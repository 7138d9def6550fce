// publishing/services/LocationService.h — the placements: which may show a card now, and showing
// it. Interstitial placements follow the pacing rule; the more-games placements answer whenever
// the player asks; the session-start card is ready once per session, when it has been loaded.
#pragma once

#include "publishing/services/AdPacing.h"

#include <string>

class ServiceOverlay;
struct PublishingSettings;

class LocationService {
public:
    LocationService(ServiceOverlay& overlay, const PublishingSettings& settings);

    // The game has reached a placement (logged for the services' record).
    void ReportLocation(const std::string& name);
    // A card can show for this placement now: advertising on, nothing else over the game, and
    // the placement's own rule allows it. False for names that are no placement.
    bool IsLocationReady(const std::string& name) const;
    // Opens the placement's card; false when it is not ready. The closed notice follows when
    // the card goes, on a later frame.
    bool Show(const std::string& name);
    // A placement card is over the game.
    bool IsViewVisible() const;

    // The session-start card of a new session is ready: sends the placement-loaded notice.
    // Nothing with advertising off or before the player has finished the races the settings ask.
    void LoadSessionStart();

private:
    ServiceOverlay& overlay;
    float cardSeconds;
    int sessionStartAfterRaces;
    AdPacing pacing;
    bool sessionStartLoaded = false;
};
