// publishing/services/BannerService.cpp — the strip and its opened card.
#include "publishing/services/BannerService.h"

#include "publishing/services/NimboEventHub.h"
#include "publishing/services/ServiceOverlay.h"
#include "save/SaveController.h"

BannerService::BannerService(ServiceOverlay& sharedOverlay, float seconds) : overlay(sharedOverlay), cardSeconds(seconds) {}

bool BannerService::Show() {
    wanted = SaveController::GetAdsEnabled();
    return wanted;
}

void BannerService::Hide() { wanted = false; }

// The wish outlives an open overlay, so the strip comes back by itself when that closes.
// Advertising is asked again here because it may be switched off after Show.
bool BannerService::IsShowing() const { return wanted && !overlay.IsOpen() && SaveController::GetAdsEnabled(); }

void BannerService::Click() {
    if (!IsShowing()) return;
    NimboEventHub::BannerWillDisplay().Raise();
    const bool opened = overlay.OpenCard(OverlayKind::BannerCard, "", cardSeconds, [](bool) {
        NimboEventHub::BannerClosed().Raise();
    });
    // The will-display notice has already gone out, so a card that did not open still needs its
    // closing notice.
    if (!opened) NimboEventHub::BannerClosed().Raise();
}
