// publishing/services/NimboRateUsService.cpp — the rate-us rules, the version check and the
// dialog's answers.
#include "publishing/services/NimboRateUsService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "publishing/services/ServiceOverlay.h"

#include <limits>
#include <string>

// Decides when the player may be asked for a rating and records the answer. The constructor
// restores the opt-out, the points and the last display time from the preferences. Satisfaction
// points then raise the count, after UpdateCheck has had the chance to zero it for a newer
// version, and ShouldShow weighs opt-out, cool-down and points in that order. Show starts the
// cool-down and opens the dialog, which Rate or Later closes.
NimboRateUsService::NimboRateUsService(ServiceOverlay& sharedOverlay) : overlay(sharedOverlay) {
    neverShow = Preferences::GetInt(KEY_STORE_NEVER, 0) == 1;
    satisfactionPoints = Preferences::GetInt(SatisfactionPointsKey, 0);
    const std::string shown = Preferences::GetString(LastDisplayedKey);
    if (shown.empty()) return;
    // Earlier builds stored the display time as a tick count; both forms are read back.
    std::optional<DateTime> parsed = DateTime::Parse(shown, DateTimeKind::Local);
    if (!parsed) parsed = DateTime::ParseTicks(shown, DateTimeKind::Local);
    if (parsed) {
        lastDisplayed = *parsed;
    } else {
        Log::Warning("NimboRateUs: the last display time \"{}\" is unreadable; counting it as long ago", shown);
    }
}

// Dots are skipped and the digits run together: "1.2.3" grows through 1 and 12 to 123. Text
// without digits, or with any other character, gives nothing.
std::optional<int> NimboRateUsService::VersionNumber(std::string_view version) {
    long long number = 0;
    bool hasDigit = false;
    for (char c : version) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        // Checked after every digit, so the long long never holds more than one digit beyond the
        // int range.
        if (number > std::numeric_limits<int>::max()) return std::nullopt;
        hasDigit = true;
    }
    if (!hasDigit) return std::nullopt;
    return static_cast<int>(number);
}

void NimboRateUsService::UpdateCheck() {
    const std::optional<int> version = VersionNumber(Application::Version());
    const int last = Preferences::GetInt(LastUpdatedVersionKey, -1);
    if (last == -1) Log::Warning("[RateUsService] Warning - Could not parse last version updated by rate us service");
    if (!version) {
        Log::Warning("[RateUsService] the application version \"{}\" is not digits and dots; no update check",
                     Application::Version());
        return;
    }
    // With 123 stored, version 123 changes nothing, while 124 is stored and zeroes the points. A
    // missing entry reads as -1, below any version number, so a first run also passes through to
    // the reset.
    if (last >= *version) return;
    Preferences::SetInt(LastUpdatedVersionKey, *version);
    satisfactionPoints = 0;
    Preferences::SetInt(SatisfactionPointsKey, 0);
}

bool NimboRateUsService::SmallSatisfactionPointReached() {
    // The check comes first; after the increment, a version change would erase the point just
    // earned.
    UpdateCheck();
    ++satisfactionPoints;
    return ShouldShow(false);
}

bool NimboRateUsService::LargeSatisfactionPointReached() {
    UpdateCheck();
    // Lifts the count past the threshold in one step, so only the opt-out and the cool-down can
    // still refuse.
    satisfactionPoints = satisfactionPointsThreshold + 1;
    return ShouldShow(false);
}

bool NimboRateUsService::ShouldShowRateUs() { return ShouldShow(true); }

// The points are spent only when `reset` is set and the answer is yes. The satisfaction methods
// pass false, so a later ShouldShowRateUs still finds the points, and a refusal during the
// cool-down costs none.
bool NimboRateUsService::ShouldShow(bool reset) {
    if (neverShow) {
        Log::Info("ShouldShow return false since _neverShow = true");
        return false;
    }
    if (Clock::Now() - lastDisplayed < TimeSpan::FromMinutes(coolDownMinutes)) {
        Log::Info("ShouldShow return false since CoolDown is not over");
        return false;
    }
    if (satisfactionPoints >= satisfactionPointsThreshold) {
        if (reset) {
            satisfactionPoints = 0;
            Preferences::SetInt(SatisfactionPointsKey, 0);
        }
        return true;
    }
    Log::Info("ShouldShow return false since _satisfactionPoints '{}' < _satisfactionPointsThreshold '{}'",
              satisfactionPoints, satisfactionPointsThreshold);
    return false;
}

// The time is kept in the field for this run and in the preferences for the next one.
void NimboRateUsService::Show(bool /*userAction*/) {
    lastDisplayed = Clock::Now();
    Preferences::SetString(LastDisplayedKey, lastDisplayed.ToString());
    overlay.OpenDialog(OverlayKind::RateUsDialog);
}

// ShouldShow reads the field, so the opt-out works at once; the stored 1 restores it at the next
// start.
void NimboRateUsService::NeverShow() {
    neverShow = true;
    Preferences::SetInt(KEY_STORE_NEVER, 1);
}

void NimboRateUsService::Rate(int stars) {
    // Ignores an answer when another card or no card is up, and star counts outside 1 to 5.
    if (overlay.Kind() != OverlayKind::RateUsDialog || stars < 1 || stars > 5) return;
    Preferences::SetInt(RatingKey, stars);
    Log::Info("NimboRateUs: rated {} stars", stars);
    // The rating dialog has to go first to make room for the thanks.
    overlay.Close();
    overlay.OpenDialog(OverlayKind::RateUsThanks, {}, ThanksSeconds);
}

void NimboRateUsService::Later() {
    // The test keeps a late answer from closing some other card.
    if (overlay.Kind() == OverlayKind::RateUsDialog) overlay.Close();
}

// 0 means not rated yet, as Rate stores only 1 to 5.
int NimboRateUsService::Rating() const { return Preferences::GetInt(RatingKey, 0); }
