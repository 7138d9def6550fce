// race/ParticleEffect.h — a particle effect as the slide world drives it: played (with the
// effects on its children) or told to stop emitting. The renderer's particle systems attach
// here; the state is kept so the race runs the same with or without them.
#pragma once

#include "engine/core/Component.h"

class ParticleEffect : public Component {
public:
    // Starts emitting, this effect and every effect below it.
    void Play();
    // Stops emitting new particles (those alive fade out), this effect and every one below.
    void StopEmitting();

    bool IsEmitting() const { return isEmitting; }
    int TimesPlayed() const { return timesPlayed; }

private:
    bool isEmitting = false;
    int timesPlayed = 0;
};

// Marks an object whose water trail follows a racer; path movement places it every frame.
class WaterTrail : public Component {};
