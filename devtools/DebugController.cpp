// devtools/DebugController.cpp — the saved tuning at start, the clock switches and the free camera.
#include "devtools/DebugController.h"

#include "devtools/DebugSwitches.h"
#include "devtools/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "race/CameraController.h"

void DebugController::Awake() {
    ControllerBehaviour<DebugController>::Awake();
    if (isSavedTuningApplied) return;
    isSavedTuningApplied = true;
    GameController* game = GameController::Instance();
    std::string error;
    const std::optional<GameSettings> saved = SettingsFile::Load(error);
    if (!error.empty()) {
        Log::Error("DebugController: the saved tuning is not used: " + error);
        return;
    }
    if (!saved || !game) return;
    // The save's two mirrors stay as the store has them.
    GameSettings& live = game->GameSettings();
    const int trackLevel = live.TrackLevel;
    const bool adsEnabled = live.AdsEnabled;
    live = *saved;
    live.TrackLevel = trackLevel;
    live.AdsEnabled = adsEnabled;
    Log::Info("DebugController: tuning from " + SettingsFile::Path().string());
}

void DebugController::Initialize() { isFlying = false; }

void DebugController::Step() {
    if (DebugSwitches::Current().isStopped) Time::RequestSingleStep();
}

void DebugController::Update() { ApplyTimeScale(); }

// The tools' time scale, unless the game has paused the race itself (its pause popup resumes
// it); when both switches go off, the clock runs at normal speed again.
void DebugController::ApplyTimeScale() {
    DebugSwitches& switches = DebugSwitches::Current();
    const GameController* game = GameController::Instance();
    if (game && game->RaceState() == GameRaceState::Pause) return;
    if (switches.isStopped || switches.isSlowMotion) {
        Time::SetTimeScale(switches.isStopped ? 0.0f : switches.slowMotionScale);
        switches.isTimeScaleOverridden = true;
    } else if (switches.isTimeScaleOverridden) {
        Time::SetTimeScale(1);
        switches.isTimeScaleOverridden = false;
    }
}

void DebugController::LateUpdate() {
    const bool wanted = DebugSwitches::Current().isFreeCamera;
    Camera* camera = CameraController::RaceCamera();
    if (!camera) return;
    if (wanted && !isFlying) freeCamera.TakeOver(camera->GetTransform());
    if (wanted != isFlying) SetRaceCameraFollows(!wanted);
    isFlying = wanted;
    if (isFlying) freeCamera.Fly(camera->GetTransform(), Time::UnscaledDeltaTime());
}

void DebugController::SetRaceCameraFollows(bool follows) {
    if (CameraController* follow = CameraController::Instance()) follow->SetEnabled(follows);
}

void DebugController::OnDestroy() {
    if (isFlying) SetRaceCameraFollows(true);
}
