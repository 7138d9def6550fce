// devtools/DebugSwitches.h — the developer tools' switches: what is drawn over the race, the
// clock (slow motion, stopped with single steps) and the free camera. Kept for the run, so a
// reload of the main scene (every race) keeps them.
#pragma once

struct DebugSwitches {
    bool isPopupOpen = false;
    bool showRacePlane = false;    // bodies, edges, ramp areas and boosters on the 2D plane
    bool showRacerStates = false;  // type, decision, wanted speed and place over each racer
    bool isSlowMotion = false;
    float slowMotionScale = 0.25f;  // time scale while slow motion is on
    bool isStopped = false;         // time scale 0; Step advances one physics step
    bool isFreeCamera = false;
    bool isTimeScaleOverridden = false;  // the tools set the time scale last and put it back after

    // The switches of this run.
    static DebugSwitches& Current();
};
