// flow/PauseAction.h — the back key pauses and resumes a running race.
#pragma once

#include "engine/core/Component.h"

class PauseAction : public Component {
public:
    bool isBackButtonPauseEnabled = true;
    bool isEditorPauseEnabled = true;

    void TogglePause();

protected:
    void Update() override;
};
