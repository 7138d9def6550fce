// publishing/BackToMainMenu.h — beside a GameStateAction: leaves through the back-to-menu
// advertising placement when advertising is on, then switches state whatever it answered.
#pragma once

#include "engine/core/Component.h"

class BackToMainMenu : public Component {
public:
    void ShowInterstitial();
};
