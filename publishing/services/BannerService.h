// publishing/services/BannerService.h — the banner: a strip along the bottom of the screen that
// promotes the next card. Tapping it opens that card full-screen over the game until it closes.
#pragma once

class ServiceOverlay;

class BannerService {
public:
    BannerService(ServiceOverlay& overlay, float cardSeconds);

    // Puts the strip up; false (and nothing shows) with advertising off.
    bool Show();
    void Hide();
    // The strip is on screen: wanted, advertising on, and no full-screen overlay above it.
    bool IsShowing() const;
    // The player tapped the strip: sends the will-display notice and opens the card; the
    // banner-closed notice follows when the card goes.
    void Click();

private:
    ServiceOverlay& overlay;
    float cardSeconds;
    bool wanted = false;
};
