// publishing/services/AdPacing.h — the local services' rule for interstitial cards: at most one
// in each interval, counted from the moment the last one opened. Times are seconds on any
// steady clock (the game passes unscaled time since start-up).
#pragma once

class AdPacing {
public:
    explicit AdPacing(float intervalSeconds) : interval(intervalSeconds) {}

    // True when no interstitial has opened yet, or the interval has passed since the last did.
    bool MayShowInterstitial(double now) const { return !hasShown || now - lastShown >= interval; }
    void InterstitialShown(double now) {
        hasShown = true;
        lastShown = now;
    }

private:
    float interval;
    bool hasShown = false;
    double lastShown = 0;
};
