// racers/OpponentBehaviourSettings.h — the opponent template's own driving tuning: how quickly an
// opponent eases toward the speed and line it decided on, how often it decides, how much one
// decision changes its speed, how often it checks for the lead, and which types may not catch up
// near the end of the slide. Read with the opponent field's content (OpponentControllerSettings).
#pragma once

struct OpponentBehaviourSettings {
    float speedTransition = 1;            // easing rate of the speed factor, per second
    float horizontalTransition = 1;       // easing rate of the line across the slide, per second
    float defaultMovementSwitchMin = 0.5f;  // bounds of the normal decision interval, seconds
    float defaultMovementSwitchMax = 1.5f;
    float positionCheckDelay = 1.5f;      // seconds between crown checks
    float speedElasticityRate = 0.05f;    // change of the wanted speed factor per decision
    // Improved opponents (the A/B test's AIImproved): steering request per unit of distance,
    // across the slide, between the eased line and where the racer actually is, each frame.
    float laneSteeringGain = 3;
    bool limitRusherTypeSpeedingNearEnd = false;
    bool limitDefensiveTypeSpeedingNearEnd = true;
    bool limitDisruptorTypeSpeedingNearEnd = true;
};
