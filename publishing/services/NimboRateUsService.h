// publishing/services/NimboRateUsService.h — the services' rate-us dialog and its rules: never
// again once the player said so, a cool-down after each display, satisfaction points. The
// dialog asks for one to five stars, which are kept in the preferences store.
#pragma once

#include "engine/platform/DateTime.h"

#include <string_view>

class ServiceOverlay;

class NimboRateUsService {
public:
    static constexpr std::string_view KEY_STORE_NEVER = "VexaRateUsNeverShow";
    static constexpr std::string_view SatisfactionPointsKey = "satisfactionPoints";
    static constexpr std::string_view LastDisplayedKey = "lastDisplayed";
    static constexpr std::string_view RatingKey = "NimboRateUsRating";

    explicit NimboRateUsService(ServiceOverlay& overlay);

    bool SmallSatisfactionPointReached();
    bool LargeSatisfactionPointReached();
    // The should-show test; a yes uses up the satisfaction points.
    bool ShouldShowRateUs();
    // Records the display time and opens the dialog (nothing when another overlay is open).
    void Show(bool userAction);
    void NeverShow();

    // The dialog's answers: the stars given (1 to 5; others are ignored), or "not now".
    void Rate(int stars);
    void Later();

private:
    bool ShouldShow(bool reset);

    ServiceOverlay& overlay;
    int satisfactionPointsThreshold = 0;
    int coolDownMinutes = 3;
    int satisfactionPoints = 0;
    bool neverShow = false;
    DateTime lastDisplayed = DateTime::MinValue();
};
