// publishing/NoInternetButton.cpp — dismissing the no-connection message.
#include "publishing/NoInternetButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "publishing/NoInternetHUD.h"

// Ties the click of the Button on the same object to hiding the no-connection message while this
// component is enabled; without a Button it does nothing, and OnDisable removes the handler
// OnEnable added.
void NoInternetButton::OnEnable() {
    button = GetComponent<Button>();
    if (!button) return;
    Ref<NoInternetButton> self = this;
    click = button->OnClick().Add([self] {
        if (self) self->OnClick();
    });
}

void NoInternetButton::OnDisable() {
    if (button) button->OnClick().Remove(click);
}

void NoInternetButton::OnClick() {
    if (NoInternetHUD* hud = NoInternetHUD::Instance()) hud->Hide();
}
