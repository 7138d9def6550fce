// screens/WidgetLoop.cpp — the loop's clock.
#include "screens/WidgetLoop.h"

#include "engine/core/Time.h"

#include <cmath>

// Poses the clip on activation, then wraps the clock with fmod, so 0.9 s plus 0.3 s at period 1
// gives phase 0.2.
void WidgetLoop::OnEnable() {
    time = 0;
    if (clip) clip(0);
}

void WidgetLoop::Update() {
    if (!clip || !(period > 0)) return;
    time = std::fmod(time + Time::DeltaTime(), period);
    clip(time / period);
}
