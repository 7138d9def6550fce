// devtools/DebugController.h — the developer tools' controller in the main scene (present only
// when the game runs with the tools): starts the run on the saved tuning record when there is
// one, drives the clock switches (slow motion, stopped with single steps) and flies the free
// camera in place of the race camera's follow.
#pragma once

#include "devtools/FreeCamera.h"
#include "engine/app/RunLocal.h"
#include "flow/ControllerBehaviour.h"

class DebugController : public ControllerBehaviour<DebugController> {
public:
    // Race set-up: the free camera, when on, starts again from the race camera's framing.
    void Initialize() override;
    // The switches hold through the race and the results alike.
    void Enable() override {}
    void Disable() override {}

    // One physics step while the clock is stopped.
    static void Step();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyTimeScale();
    void SetRaceCameraFollows(bool follows);

    FreeCamera freeCamera;
    bool isFlying = false;

    static inline RunLocal<bool> isSavedTuningApplied{false};
};
