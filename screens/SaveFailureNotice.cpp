// screens/SaveFailureNotice.cpp — following the store's state once a frame.
#include "screens/SaveFailureNotice.h"

#include "engine/platform/Preferences.h"
#include "screens/LocalizationController.h"

// Keeps the panel's visibility equal to the store's failing state, acting only when the two
// differ.
void SaveFailureNotice::Update() {
    const bool failing = Preferences::IsFailing();
    if (!panel || panel->ActiveSelf() == failing) return;
    if (failing && label) {
        // Looked up at each showing, before the panel appears, so old wording is not seen.
        if (const LocalizationController* texts = LocalizationController::Instance()) label->SetText(texts->GetLocalizedText(textKey));
    }
    panel->SetActive(failing);
}
