// engine/input/KeyCode.h — the keys and gamepad controls the game can ask about.
#pragma once

// Numbers the keys and pad controls from 0 so that they can serve directly as array indexes. Count
// must stay last in its list, without explicit values before it, because it gives the array size.
enum class KeyCode {
    None,
    Escape,  // the device's back key
    Space, Return, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, Backquote,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class GamepadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder,
                           DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// Input treats Ended and Canceled as no longer pressed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
