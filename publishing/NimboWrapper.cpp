// publishing/NimboWrapper.cpp — the façade's operations. While the services have not
// announced readiness, queries answer false, promises resolve false at once and requests do
// nothing but log.
#include "publishing/NimboWrapper.h"

#include "engine/core/Log.h"

bool NimboWrapper::InitializeNimboCore() {
    if (nimboInitialied) return false;
    nimboInitialied = true;
    Log::Info("NimboWrapper: initializing the services");
    return true;
}

void NimboWrapper::ReportAppIsReady() { Log::Info("NimboWrapper: app is ready"); }

Promise NimboWrapper::ShowLocation(NimboLocation location, bool /*show_loader*/) {
    showLocationPromise = Promise();
    if (!IsNimboReady) {
        Log::Info("NimboWrapper: services not ready, no placement {}", ToString(location));
        showLocationPromise.Resolve(false);
    }
    return showLocationPromise;
}

bool NimboWrapper::ShowBanner() {
    areBannersActive = true;
    return false;
}

void NimboWrapper::HideBanner() { areBannersActive = false; }

bool NimboWrapper::IsRVReady() { return false; }

Promise NimboWrapper::ShowRV() {
    showRVPromise = Promise();
    showRVPromise.Resolve(false);
    return showRVPromise;
}

bool NimboWrapper::NoInternetConnectionPopup() { return false; }
bool NimboWrapper::HandleBackButton() { return false; }
void NimboWrapper::RequestUpdateLeaderboard(int /*score*/) {}
void NimboWrapper::RequestOpenLeaderboard() {}
void NimboWrapper::RequestRateUs(bool /*userAction*/) {}
void NimboWrapper::RequestRateUsNeverShow() {}
bool NimboWrapper::IsMoreAppsReady() { return false; }
void NimboWrapper::ShowPrivacySettings() {}
bool NimboWrapper::ShouldShowPrivacyPolicyOption() { return false; }

bool NimboWrapper::LogEvent(const std::string& /*eventName*/, const EventData& /*eventData*/) {
    if (!IsNimboReady) {
        Log::Warning("failed to log deltaDNA event because Nimbo is not ready");
        return false;
    }
    return false;
}

void NimboWrapper::NativeLog(const std::string& message) { Log::Info(message); }
bool NimboWrapper::HasInternetConnection() { return true; }

Event<>& NimboWrapper::NimboReadyEvent() {
    static Event<> event;
    return event;
}
Event<>& NimboWrapper::OnConfigurationLoaded() {
    static Event<> event;
    return event;
}
Event<>& NimboWrapper::NimboBannerDisplayEvent() {
    static Event<> event;
    return event;
}
Event<bool>& NimboWrapper::PauseGameMusicEvent() {
    static Event<bool> event;
    return event;
}
