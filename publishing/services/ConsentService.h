// publishing/services/ConsentService.h — the player's privacy choice: whether the game may keep
// its analytics record. The services offer their own privacy-settings dialog for it, so the
// settings screen shows that button instead of the policy and terms links.
#pragma once

#include <string_view>

class ServiceOverlay;

class ConsentService {
public:
    static constexpr std::string_view AnalyticsConsentKey = "NimboConsentAnalytics";

    explicit ConsentService(ServiceOverlay& overlay);

    // True: the privacy-settings dialog is always available here.
    bool ShouldShowPrivacyPolicyOption() const { return true; }
    // Opens the privacy-settings dialog (nothing when another overlay is open).
    void ShowPrivacySettings();

    // Allowed until the player switches it off in the dialog; kept in the preferences store.
    bool IsAnalyticsAllowed() const;
    void SetAnalyticsAllowed(bool allowed);

private:
    ServiceOverlay& overlay;
};
