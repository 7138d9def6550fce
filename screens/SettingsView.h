// screens/SettingsView.h — the settings popup on the start menu: the music, sound and vibration
// switches and the links. Its buttons carry their own actions; the back key closes it.
#pragma once

#include "screens/ViewBehaviour.h"

class SettingsView : public ViewBehaviour {
public:
    // The switches show their own state: nothing to redraw.
    void UpdateView() override {}
    // Whether the back key closes the popup now: on the start menu, with the settings the
    // current popup and no external popup taking the press.
    static bool IsBackKeyHandled();

protected:
    void Update() override;
};
