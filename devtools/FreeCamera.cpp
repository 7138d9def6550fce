// devtools/FreeCamera.cpp — keys and drag to a camera placement.
#include "devtools/FreeCamera.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

// Turns held keys and a right-button drag into a camera's position and rotation. TakeOver must
// come first, since Fly rebuilds the rotation from the stored yaw and pitch and not from the
// camera's own. Fly then updates the angles, and moves along the new heading in the same call.
float Axis(KeyCode positive, KeyCode negative) {
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void FreeCamera::TakeOver(const Transform& eye) {
    const Vector3 angles = eye.EulerAngles();
    // Brings the angle into the signed range that Fly clamps: 350 degrees becomes -10, a slight
    // look up.
    pitch = angles.x > 180 ? angles.x - 360 : angles.x;
    yaw = angles.y;
    isDragging = false;
}

void FreeCamera::Fly(Transform& eye, float seconds) {
    if (Input::GetMouseButton(1)) {
        const Vector2 pointer = Input::MousePosition();
        // The first frame of a drag just notes the pointer, so the view does not jump by the
        // distance moved since the last drag.
        if (isDragging) {
            yaw += (pointer.x - lastPointer.x) * LookRate;
            // Stopping short of 90 degrees keeps the view from tipping over the vertical.
            pitch = Mathf::Clamp(pitch - (pointer.y - lastPointer.y) * LookRate, -89.0f, 89.0f);
        }
        lastPointer = pointer;
        isDragging = true;
    } else {
        isDragging = false;
    }
    const Quaternion heading = Quaternion::Euler(pitch, yaw, 0);
    const bool fast = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const float step = Speed * (fast ? 4.0f : 1.0f) * seconds;
    const Vector3 move = heading * Vector3::Forward() * Axis(KeyCode::I, KeyCode::K) +
                         heading * Vector3::Right() * Axis(KeyCode::L, KeyCode::J) +
                         Vector3::Up() * Axis(KeyCode::O, KeyCode::U);
    eye.SetPositionAndRotation(eye.Position() + move * step, heading);
}
