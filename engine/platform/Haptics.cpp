// engine/platform/Haptics.cpp — the active haptics device.
#include "engine/platform/Haptics.h"

#include "engine/platform/GamepadHaptics.h"

namespace {

// Returns the pointer by reference so that SetActive can assign through it.
Haptics*& Installed() {
    static Haptics* installed = nullptr;
    return installed;
}

}  // namespace

Haptics& Haptics::Active() {
    // Built on the first call, even when another device is installed.
    static GamepadHaptics gamepad;
    return Installed() != nullptr ? *Installed() : gamepad;
}

void Haptics::SetActive(Haptics* device) { Installed() = device; }
