// screens/PopupShellView.h — a popup whose content is still to come (the developer tools): its
// title and a close button that hides it. The back key has no rule for it.
#pragma once

#include "screens/ViewBehaviour.h"
#include "screens/ViewState.h"

class PopupShellView : public ViewBehaviour {
public:
    PopupViewState popupViewState = PopupViewState::None;

    // The close button: hides the popups.
    void Close();
    // Nothing to redraw yet.
    void UpdateView() override {}
};
