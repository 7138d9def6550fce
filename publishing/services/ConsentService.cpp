// publishing/services/ConsentService.cpp — the privacy dialog and the stored choice.
#include "publishing/services/ConsentService.h"

#include "engine/platform/Preferences.h"
#include "publishing/services/ServiceOverlay.h"

ConsentService::ConsentService(ServiceOverlay& sharedOverlay) : overlay(sharedOverlay) {}

void ConsentService::ShowPrivacySettings() { overlay.OpenDialog(OverlayKind::PrivacyDialog); }

// A missing key reads as 1, which makes analytics allowed by default. The store is asked on each
// call, so a choice made in the dialog holds from the next event.
bool ConsentService::IsAnalyticsAllowed() const { return Preferences::GetInt(AnalyticsConsentKey, 1) != 0; }

void ConsentService::SetAnalyticsAllowed(bool allowed) { Preferences::SetInt(AnalyticsConsentKey, allowed ? 1 : 0); }
