// screens/ViewBehaviour.cpp — showing and hiding a view.
#include "screens/ViewBehaviour.h"

#include "engine/core/GameObject.h"
#include "screens/LocalizationText.h"
#include "screens/ViewFader.h"

// Shows and hides a view through its object's active state, with an optional fade on top. Enabling
// activates, fades, then refills the texts; disabling leaves the deactivation to the fader when
// there is one. Awake looks the fader up early, and Fader() searches again while none is found.
void ViewBehaviour::Awake() { Fader(); }

ViewFader* ViewBehaviour::Fader() const {
    if (!viewFader) viewFader = GetComponent<ViewFader>();
    return viewFader.Get();
}

void ViewBehaviour::Enable(bool isInstant) {
    GetGameObject().SetActive(true);
    // The object must already be active: the fader sets the opacity to 0 but starts its routine
    // only on an active object, so the reverse order would leave the view invisible.
    if (!isInstant) FadeIn();
    RefreshLocalizedTexts();
}

void ViewBehaviour::Disable(bool isInstant) {
    if (isInstant || !Fader()) {
        GetGameObject().SetActive(false);
    } else {
        FadeOut(true);
    }
}

bool ViewBehaviour::IsActive() const { return GetGameObject().ActiveSelf(); }

bool ViewBehaviour::IsFadingOut() const { return Fader() && Fader()->IsFadingOut(); }

void ViewBehaviour::FadeIn() {
    if (ViewFader* fader = Fader()) fader->FadeIn(true, false);
}

void ViewBehaviour::FadeOut(bool disableAfterFadedOut) {
    if (ViewFader* fader = Fader()) fader->FadeOut(true, false, disableAfterFadedOut);
}

void ViewBehaviour::RefreshLocalizedTexts() {
    for (LocalizationText* text : GetGameObject().GetComponentsInChildren<LocalizationText>(true)) {
        text->SetLocalizedText();
    }
}

void ViewBehaviour::StartPeriodicRefresh(float period) {
    // Stops the earlier loop first, so two never call UpdateView side by side.
    StopRoutine(refresh);
    refresh = StartRoutine(PeriodicRefresh(period));
}

void ViewBehaviour::StopPeriodicRefresh() { StopRoutine(refresh); }

Routine ViewBehaviour::PeriodicRefresh(float period) {
    while (true) {
        co_await Seconds(period);
        UpdateView();
    }
}
