// publishing/services/NimboRateUsService.cpp — the rate-us rules and dialog answers.
#include "publishing/services/NimboRateUsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "publishing/services/ServiceOverlay.h"

#include <string>

NimboRateUsService::NimboRateUsService(ServiceOverlay& sharedOverlay) : overlay(sharedOverlay) {
    neverShow = Preferences::GetInt(KEY_STORE_NEVER, 0) == 1;
    satisfactionPoints = Preferences::GetInt(SatisfactionPointsKey, 0);
    const std::string shown = Preferences::GetString(LastDisplayedKey);
    if (!shown.empty()) {
        if (const auto parsed = DateTime::ParseTicks(shown, DateTimeKind::Local)) lastDisplayed = *parsed;
    }
}

bool NimboRateUsService::SmallSatisfactionPointReached() {
    ++satisfactionPoints;
    return ShouldShow(false);
}

bool NimboRateUsService::LargeSatisfactionPointReached() {
    satisfactionPoints = satisfactionPointsThreshold + 1;
    return ShouldShow(false);
}

bool NimboRateUsService::ShouldShowRateUs() { return ShouldShow(true); }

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

void NimboRateUsService::Show(bool /*userAction*/) {
    lastDisplayed = Clock::Now();
    Preferences::SetString(LastDisplayedKey, std::to_string(lastDisplayed.Ticks()));
    overlay.OpenDialog(OverlayKind::RateUsDialog);
}

void NimboRateUsService::NeverShow() {
    neverShow = true;
    Preferences::SetInt(KEY_STORE_NEVER, 1);
}

void NimboRateUsService::Rate(int stars) {
    if (overlay.Kind() != OverlayKind::RateUsDialog || stars < 1 || stars > 5) return;
    Preferences::SetInt(RatingKey, stars);
    Log::Info("NimboRateUs: rated {} stars", stars);
    overlay.Close();
}

void NimboRateUsService::Later() {
    if (overlay.Kind() == OverlayKind::RateUsDialog) overlay.Close();
}
