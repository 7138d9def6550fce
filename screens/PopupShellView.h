// screens/PopupShellView.h — a popup whose content is still to come (skins, debug, skin unlock,
// iron tube): its title and a close button, closing the way that popup will, on its button and
// on the back key.
#pragma once

#include "screens/ViewBehaviour.h"
#include "screens/ViewState.h"

class PopupShellView : public ViewBehaviour {
public:
    PopupViewState popupViewState = PopupViewState::None;

    // The close button: hides the popup, returns onto the popup beneath it, or on the
    // results moves on to the start menu through the GameStateAction below the popup.
    void Close();
    // Whether the back key closes this popup now.
    bool IsBackKeyHandled() const;
    // Nothing to redraw yet.
    void UpdateView() override {}

protected:
    void OnEnable() override { isClosedOnResults = false; }
    void Update() override;

private:
    void SwitchToStartMenu();

    bool isClosedOnResults = false;
};
