// engine/platform/GamepadHaptics.h — haptics on the desktop: short rumbles of a connected gamepad,
// through SDL's game-controller interface. Unsupported while SDL's game-controller subsystem is not
// running (headless) or no gamepad with rumble is connected.
#pragma once

#include "engine/platform/Haptics.h"

class GamepadHaptics : public Haptics {
public:
    GamepadHaptics() = default;
    ~GamepadHaptics() override;
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

    bool IsSupported() override;
    void Play(HapticKind kind) override;

private:
    // The first connected gamepad that can rumble, opened on demand; null when there is none.
    void* FindGamepad();

    void* gamepad = nullptr;  // SDL_GameController, kept out of this header
};
