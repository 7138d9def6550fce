// publishing/services/RewardedAdService.h — rewarded advertisements: a card that pays only when
// watched to the end of its countdown. One is always available while advertising is on and
// nothing else is over the game.
#pragma once

class ServiceOverlay;

class RewardedAdService {
public:
    RewardedAdService(ServiceOverlay& overlay, float watchSeconds);

    bool IsAdReady() const;
    // Opens the rewarded card. The rewarded-closed notice says true when it was watched to the
    // end and false when it was closed before; when none is ready it says false at once.
    void ShowAd();

private:
    ServiceOverlay& overlay;
    float watchSeconds;
};
