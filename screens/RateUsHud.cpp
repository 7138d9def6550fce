// screens/RateUsHud.cpp — the panel's handlers.
#include "screens/RateUsHud.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "publishing/NimboWrapper.h"
#include "save/HCKeyStore.h"

// Saves the time the panel starts, and clears the prompt's origin on each answer before handing a
// rating or a refusal to the publishing wrapper.
void RateUsHud::Start() { HCKeyStore::SetDateTime(RateUsOfferedTimeKey, Clock::Now()); }

void RateUsHud::RateButtonClicked() {
    Close();
    if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->RequestRateUs(true);
}

void RateUsHud::NeverButtonClicked() {
    Close();
    if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->RequestRateUsNeverShow();
}

void RateUsHud::Close() { FromLocation = std::string(); }

bool RateUsHud::ProcessBackButton() {
    // A hidden panel leaves the key unhandled and the origin as it was.
    if (!GetGameObject().ActiveInHierarchy()) return false;
    Close();
    return true;
}
