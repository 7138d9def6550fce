// publishing/NoInternetButton.cpp — dismissing the no-connection message.
#include "publishing/NoInternetButton.h"

#include "publishing/NoInternetHUD.h"

void NoInternetButton::OnClick() {
    if (NoInternetHUD* hud = NoInternetHUD::Instance()) hud->Hide();
}
