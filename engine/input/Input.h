// engine/input/Input.h — what the player is doing this frame: pointer and touches, keys,
// gamepad, and the screen size. Positions are pixels from the bottom-left corner.
// Backends and scripts (tests, the bot) feed it through InputFeed.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <vector>

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // Button 0 is the primary (left) button; the mouse also acts as finger 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();

    // Touches this frame, including ones that ended this frame; the mouse's left button
    // counts as the touch with finger id 0 while no real touch is down.
    static int TouchCount();
    static const Touch& GetTouch(int index);
    // The primary pointer: any touch down or the left button held.
    static bool IsPointerPressed();
    static bool IsPointerDown();  // pressed this frame
    static bool IsPointerUp();    // released this frame
    static Vector2 PointerPosition();

    static bool IsGamepadConnected();
    // -1 to 1 (triggers 0 to 1), with a small dead zone already applied.
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
};

class Screen {
public:
    static int Width();
    static int Height();
};

// The backends' and scripts' side. Calls are queued and take effect at the start of the
// next frame's input phase, so a test can feed input between frames.
class InputFeed {
public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void MouseButton(int button, bool down, Vector2 position);
    static void MouseMove(Vector2 position);
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void GamepadConnected(bool connected);
    static void GamepadAxisValue(GamepadAxis axis, float value);
    static void GamepadButtonState(GamepadButton button, bool down);
    static void SetScreenSize(int width, int height);

    // The loop: clears this frame's edges and applies what was queued.
    static void BeginFrame();
    static void Reset();
};
