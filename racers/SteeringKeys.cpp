// racers/SteeringKeys.cpp — keys, stick and d-pad summed and clamped.
#include "racers/SteeringKeys.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

// Adds keyboard, stick and d-pad into one signed sum, so opposite directions cancel out. Holding A
// with the stick at 0.4 gives -0.6, and D with the same stick gives 1 after clamping.
float SteeringKeys::Tilt() {
    float tilt = 0;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) tilt -= 1;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) tilt += 1;
    if (Input::IsGamepadConnected()) {
        tilt += Input::GetGamepadAxis(GamepadAxis::LeftX);
        if (Input::GetGamepadButton(GamepadButton::DpadLeft)) tilt -= 1;
        if (Input::GetGamepadButton(GamepadButton::DpadRight)) tilt += 1;
    }
    return Mathf::Clamp(tilt, -1.0f, 1.0f);
}
