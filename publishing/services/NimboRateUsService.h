// publishing/services/NimboRateUsService.h — the services' rate-us dialog and its rules: never
// again once the player said so, a cool-down after each display, satisfaction points that a new
// version of the game starts afresh. The dialog asks for one to five stars, which are kept in the
// preferences store, and thanks the player for them.
#pragma once

#include "engine/platform/DateTime.h"

#include <optional>
#include <string_view>

class ServiceOverlay;

class NimboRateUsService {
public:
    static constexpr std::string_view KEY_STORE_NEVER = "VexaRateUsNeverShow";
    static constexpr std::string_view SatisfactionPointsKey = "satisfactionPoints";
    static constexpr std::string_view LastDisplayedKey = "lastDisplayed";
    static constexpr std::string_view LastUpdatedVersionKey = "lastUpdatedVersion";
    static constexpr std::string_view RatingKey = "NimboRateUsRating";
    // How long the thanks stay up before they close by themselves (real seconds).
    static constexpr float ThanksSeconds = 2;

    explicit NimboRateUsService(ServiceOverlay& overlay);

    bool SmallSatisfactionPointReached();
    bool LargeSatisfactionPointReached();
    // The should-show test; a yes uses up the satisfaction points.
    bool ShouldShowRateUs();
    // Records the display time and opens the dialog (nothing when another overlay is open).
    void Show(bool userAction);
    void NeverShow();

    // The dialog's answers: the stars given (1 to 5; others are ignored), which turn the dialog
    // into the thanks, or "not now".
    void Rate(int stars);
    void Later();
    // The stars of the last rating; 0 before any.
    int Rating() const;

    // The application version with its dots taken out, read as a number ("1.2.10" gives 1210);
    // nothing for a version that is not digits and dots or does not fit an int.
    static std::optional<int> VersionNumber(std::string_view version);
    int SatisfactionPoints() const { return satisfactionPoints; }
    DateTime LastDisplayed() const { return lastDisplayed; }

private:
    bool ShouldShow(bool reset);
    // A version newer than the one last seen starts the satisfaction points afresh.
    void UpdateCheck();

    ServiceOverlay& overlay;
    int satisfactionPointsThreshold = 0;
    int coolDownMinutes = 3;
    int satisfactionPoints = 0;
    bool neverShow = false;
    DateTime lastDisplayed = DateTime::MinValue();
};
