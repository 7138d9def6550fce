// engine/platform/GamepadHaptics.cpp — the three patterns as gamepad rumbles of different strength
// and length (low: the heavy motor, high: the light one).
#include "engine/platform/GamepadHaptics.h"

#include <SDL.h>

namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

Rumble RumbleOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return {0, 0x5000, 20};
        case HapticKind::LightImpact: return {0x4000, 0x9000, 35};
        case HapticKind::HeavyImpact: return {0xFFFF, 0xC000, 70};
    }
    // Reached only by a value outside the three kinds; zero strength on both motors asks for no
    // rumble.
    return {0, 0, 0};
}

SDL_GameController* Controller(void* gamepad) { return static_cast<SDL_GameController*>(gamepad); }

bool GamepadsRunning() { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }

}  // namespace

GamepadHaptics::~GamepadHaptics() {
    // The device Haptics::Active keeps is static, so this can run at exit after SDL has stopped;
    // the handle is already closed then and must not be closed again.
    if (gamepad != nullptr && GamepadsRunning()) SDL_GameControllerClose(Controller(gamepad));
}

void* GamepadHaptics::FindGamepad() {
    if (!GamepadsRunning()) {
        // Stopping the subsystem closed every controller; the handle is no longer ours to close.
        gamepad = nullptr;
        return nullptr;
    }
    if (gamepad != nullptr) {
        // An unplugged gamepad keeps its handle until it is closed, so it is released here before
        // the search picks another.
        if (SDL_GameControllerGetAttached(Controller(gamepad)) == SDL_TRUE) return gamepad;
        SDL_GameControllerClose(Controller(gamepad));
        gamepad = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            gamepad = controller;
            return gamepad;
        }
        // Opened only to ask about rumble, so it is closed again before the next index is tried.
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

bool GamepadHaptics::IsSupported() { return FindGamepad() != nullptr; }

void GamepadHaptics::Play(HapticKind kind) {
    void* found = FindGamepad();
    if (found == nullptr) return;
    const Rumble rumble = RumbleOf(kind);
    // A new rumble replaces one still running, so quick pulses do not queue up.
    SDL_GameControllerRumble(Controller(found), rumble.low, rumble.high, rumble.milliseconds);
}
