// publishing/services/RewardedAdService.cpp — the rewarded card and its result.
#include "publishing/services/RewardedAdService.h"

#include "publishing/services/NimboEventHub.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"

// Shows the rewarded card through the shared overlay and announces the result on the event hub.
// RewardedClosed is raised at once when the card does not open, otherwise by the handler the
// overlay runs on closing.
RewardedAdService::RewardedAdService(ServiceOverlay& sharedOverlay, float seconds)
    : overlay(sharedOverlay), watchSeconds(seconds) {}

bool RewardedAdService::IsAdReady() const { return !overlay.IsOpen() && SaveController::GetAdsEnabled(); }

void RewardedAdService::ShowAd() {
    const bool opened = overlay.OpenCard(OverlayKind::RewardedCard, "", watchSeconds, [](bool watchedToEnd) {
        NimboEventHub::PauseGameMusic().Raise(false);
        NimboEventHub::RewardedClosed().Raise(watchedToEnd);
    });
    if (!opened) {
        // The music is left alone here, since it is paused only after a card has opened.
        NimboEventHub::RewardedClosed().Raise(false);
        return;
    }
    NimboEventHub::PauseGameMusic().Raise(true);
}
