// screens/ExitView.h — the exit popup on the start menu ("Leave the game?"). Its buttons and
// the back key work through the ExitAction on it.
#pragma once

#include "screens/ViewBehaviour.h"

class ExitView : public ViewBehaviour {
public:
    // Fixed content: nothing to redraw.
    void UpdateView() override {}

protected:
    void OnEnable() override { UpdateView(); }
};
