// screens/StaticTutorialView.h — the how-to-play popup: the controls for touch, keys and gamepad
// and the slide's three rules. On the start menu the back key closes it, even while the
// no-connection notice shows.
#pragma once

#include "screens/ViewBehaviour.h"

class StaticTutorialView : public ViewBehaviour {
public:
    // Its close button: hides the open popup.
    void Close();
    void UpdateView() override {}

protected:
    void Update() override;
};
