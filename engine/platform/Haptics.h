// engine/platform/Haptics.h — the device's haptic feedback: three patterns and a "supported" query.
// Game code plays through Haptics::Active(); backends and tests install the device they have.
#pragma once

enum class HapticKind { Selection, LightImpact, HeavyImpact };

class Haptics {
public:
    virtual ~Haptics() = default;

    // Whether Play can be felt right now (on the desktop: while a gamepad with rumble is connected).
    virtual bool IsSupported() = 0;
    // One pulse of the pattern; does nothing when unsupported.
    virtual void Play(HapticKind kind) = 0;

    // The device in use: the one installed with SetActive, else the gamepad rumble of the desktop.
    static Haptics& Active();
    // Installs a device the caller keeps alive; null restores the gamepad rumble.
    static void SetActive(Haptics* device);
};
