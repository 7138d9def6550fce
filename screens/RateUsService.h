// screens/RateUsService.h — the game's rule for asking the player to rate it, and how: after a
// won race at track level 2 or more, once five races have been finished since the game started,
// the game's rate-us popup opens, unless the player chose "never". It lives in the main scene.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RateUsService : public Component {
public:
    static constexpr int MinTrackLevel = 2;
    static constexpr int MinRaceAmount = 5;

    // The first service of the loaded scenes; a later one takes over only once it is gone.
    static RateUsService* Instance();
    // The answer of the last check, set by the game controller's rate-us step (kept for the run).
    static inline RunLocal<bool> ShouldShowRateusPopup{false};

    // The rule: track level at least 2, at least 5 races finished since the game started, and
    // the last race won. A yes starts the count of races afresh.
    bool WillShowRateUsPopup();
    // Opens the popup when the last check said yes and the player has not chosen "never".
    void RequestRateUs();
    void ShowRateUsPopUp();
    // A rate button: the services' rate dialog, when there is a connection.
    void RateUsClicked() { ForceRateUs(); }
    void ForceRateUs();

protected:
    void Awake() override;

private:
    static inline Ref<RateUsService> instance;
};
