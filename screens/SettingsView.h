// screens/SettingsView.h — the settings popup on the start menu: the music, sound and vibration
// switches and the links. Its buttons carry their own actions; the back key closes it.
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

#include <vector>

class AudioAction;
class ButtonsController;

class SettingsView : public ViewBehaviour {
public:
    std::vector<Ref<AudioAction>> switches;
    Ref<ButtonsController> linkColumn;

    // Also when the popup is shown again while it is still fading out.
    void Enable(bool isInstant) override;
    // The switches' states and the privacy links, as they are now.
    void UpdateView() override;
    // Whether the back key closes the popup now: on the start menu, with the settings the
    // current popup and no external popup taking the press.
    static bool IsBackKeyHandled();

protected:
    void Update() override;
};
