// race/RaceHooks.h — what the racer bodies and the speed boosters ask of the controllers that
// show and rank the race: the race camera, the world effects and the racer roster. Each of
// those subscribes (or binds its answer) when it is created and lets go when it goes; with
// nobody there a request does nothing and the query answers nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <optional>

class RaceHooks {
public:
    // The camera's speed surge: multiplier 1 for a booster, 0.9 for a water ramp
    // (the camera's ActivateSpeedBoosterEffect).
    static Event<float>& SpeedBoosterEffect();
    // Spray where two racers meet, world position and rotation (the effects'
    // InstantiateHitParticles).
    static Event<Vector3, Quaternion>& HitParticles();

    // The player's 1-based race position (the roster's GetPlayerRacePosition). An empty
    // function unbinds it.
    static void BindPlayerRacePosition(std::function<int()> answer);
    static std::optional<int> PlayerRacePosition();
};
