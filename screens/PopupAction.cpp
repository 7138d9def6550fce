// screens/PopupAction.cpp — forwards to the view controller.
#include "screens/PopupAction.h"

#include "screens/ViewController.h"

// Passes a button press on to the view controller, with the popup configured on this component;
// without a controller both handlers do nothing.
void PopupAction::ShowPopupView() {
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(popupViewState);
}

void PopupAction::HidePopupView() {
    // Closing names no popup, so popupViewState plays no part here.
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}
