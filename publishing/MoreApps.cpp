// publishing/MoreApps.cpp — showing the button at readiness, the more-games request.
#include "publishing/MoreApps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "publishing/NimboWrapper.h"

// Hides the button's object, then shows it at once or from the readiness event. Show wires the
// click, and a click that passes the readiness checks switches the button off until the request's
// promise resolves.
void MoreApps::Awake() {
    GetGameObject().SetActive(false);
    if (NimboWrapper::IsNimboReady) {
        Show();
        return;
    }
    Ref<MoreApps> self = this;
    readySubscription = NimboWrapper::NimboReadyEvent().Add([self] {
        if (self) self->Show();
    });
}

void MoreApps::OnDestroy() {
    NimboWrapper::NimboReadyEvent().Remove(readySubscription);
    if (button) button->OnClick().Remove(click);
}

void MoreApps::Show() {
    Log::Info("Showing MoreApps Button");
    GetGameObject().SetActive(true);
    button = GetComponent<Button>();
    // The façade can raise readiness again, and a second subscription would send two requests per
    // click.
    if (!button || click) return;
    Ref<MoreApps> self = this;
    click = button->OnClick().Add([self] {
        if (self) self->OnClick();
    });
}

void MoreApps::SetInteractable(bool value) {
    isInteractable = value;
    if (button) button->SetInteractable(value);
}

void MoreApps::OnClick() {
    Log::Info("Requesting MoreApps");
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!nimbo || !NimboWrapper::IsNimboReady || !nimbo->IsMoreAppsReady()) return;
    Log::Info("Sending MoreApps Request");
    // Must come before Done: a promise may already be resolved by then, and switching off
    // afterwards would leave the button off.
    SetInteractable(false);
    Ref<MoreApps> self = this;
    nimbo->RequestMoreApps().Done([self](bool) {
        if (self) self->SetInteractable(true);
    });
}
