// screens/PauseView.h — the pause popup: resume the race or go home. Its buttons carry the
// actions (the pause toggle; back-to-menu with a state switch to the start menu).
#pragma once

#include "screens/ViewBehaviour.h"

class PauseView : public ViewBehaviour {
public:
    // Fixed content: nothing to redraw.
    void UpdateView() override {}
};
