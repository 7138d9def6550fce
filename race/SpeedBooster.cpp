// race/SpeedBooster.cpp — the pad's placement and what a racer touching it gets.
#include "race/SpeedBooster.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "race/Movement.h"
#include "race/RaceHooks.h"

// Tilts and rolls a booster pad by its place across the slide, keeps its trigger volume on the
// surface and reports racers that enter it. Adding 1 shifts a horizontal position of -1 to 1 onto
// the curve's 0 to 2.
Quaternion SpeedBooster::PlacementTurn() const {
    const float roll = rotationOffsetCurve.Evaluate(HorizontalPosition() + 1) * zRotationMultiplier;
    return Quaternion::Euler(20, 180, roll);
}

void SpeedBooster::ValidatePositionAndRotation() {
    // Has to come first, because the centre below is worked out from the surface point and object
    // placement it sets.
    SlideElement::ValidatePositionAndRotation();
    if (!trigger) return;
    // The volume turns with the pad's object; its centre rests half its height above the surface.
    const Transform& t = GetTransform();
    // A volume 2 high gets its centre 1 above the surface, measured along the surface's up and not
    // the tilted pad's.
    const Vector3 centre = SurfacePosition() + SurfaceRotation() * Vector3::Up() * (trigger->Size().y * 0.5f);
    // The inverse rotation turns the world offset into the pad's own axes.
    trigger->SetCenter(Quaternion::Inverse(t.Rotation()) * (centre - t.Position()));
}

void SpeedBooster::OnTriggerEnter(TriggerVolume& other) {
    GameObject& entering = other.GetGameObject();
    const bool isPlayer = entering.CompareTag("Player");
    // Other volumes leave quietly here, so the error below concerns tagged racers only.
    if (!isPlayer && !entering.CompareTag("Opponent")) return;
    Movement* movement = entering.GetComponentInParent<Movement>();
    if (!movement) {
        Log::Error("No Movement script found in {} named {}", entering.Tag(), entering.Name());
        return;
    }
    if (isPlayer) {
        RaceHooks::SpeedBoosterEffect().Raise(1);
        if (AudioController* audio = AudioController::Instance()) {
            audio->PlaySound(SoundType::SpeedBooster, 1);
            audio->PlayVibration(HapticKind::HeavyImpact, true);
        }
    }
    // Raised for opponents too, and whether or not there is an audio controller.
    RaceHooks::SpeedBoostEntered().Raise(*movement);
}
