// flow/ExitAction.h — on the exit popup: the back key on the start screen closes the popup;
// the exit button quits.
#pragma once

#include "engine/core/Component.h"

class ExitAction : public Component {
public:
    void HideView();
    void ExitGame();

protected:
    void Update() override;
};
