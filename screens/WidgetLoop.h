// screens/WidgetLoop.h — plays one widget animation over and over while its object is active
// (the tutorial's sweeping and bouncing hands): the clip is given the phase, 0 to 1, of the
// current period, and every activation starts at phase 0.
#pragma once

#include "engine/core/Component.h"

#include <functional>

class WidgetLoop : public Component {
public:
    using Clip = std::function<void(float phase)>;

    float period = 1;  // seconds of game time
    Clip clip;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float time = 0;
};
