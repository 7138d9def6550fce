// progression/IRaceProgressView.h — the race progress bar as scoring drives it: shown on the
// start menu, hidden when the tuning hides the race interface, the place shown or hidden. The
// screens' bar implements it; the scenes set it on scoring.
#pragma once

class IRaceProgressView {
public:
    virtual ~IRaceProgressView() = default;

    virtual void Enable(bool isInstant) = 0;
    virtual void Disable(bool isInstant) = 0;
    virtual void ShowRacePosition(bool isVisible) = 0;
};
