// publishing/NoInternetButton.h — the no-connection message's dismiss button: a click hides the
// message. The button widget forwards its clicks to OnClick.
#pragma once

#include "engine/core/Component.h"

class NoInternetButton : public Component {
public:
    void OnClick();
};
