// screens/PopupShellView.cpp — closing the popup.
#include "screens/PopupShellView.h"

#include "screens/ViewController.h"

// Asks the view controller to hide the popups; without one, nothing happens.
void PopupShellView::Close() {
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}
