// screens/PopupAction.h — on a button: opens its popup, or closes the popups.
#pragma once

#include "engine/core/Component.h"
#include "screens/ViewState.h"

class PopupAction : public Component {
public:
    PopupViewState popupViewState = PopupViewState::None;

    void ShowPopupView();
    void HidePopupView();
};
