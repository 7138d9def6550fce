/*
 * Checks how haptic effects reach a device: through the active Haptics object, which a test can
 * replace with a recorder, and through SDL to a gamepad's motors. Virtual gamepads stand in for
 * hardware, and their rumble callback stores the strengths it is given. The gamepad test walks
 * through no pad, a pad without motors, one with motors, that one unplugged and SDL shut down,
 * asking IsSupported again at each stage.
 */
#include "engine/platform/GamepadHaptics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Haptics, TheInstalledDeviceIsActiveUntilRemoved) {
    Haptics& desktop = Haptics::Active();
    EXPECT_FALSE(desktop.IsSupported());  // no game-controller subsystem running: nothing to rumble
    desktop.Play(HapticKind::HeavyImpact);

    RecordingHaptics recording;
    Haptics::SetActive(&recording);
    Haptics::Active().Play(HapticKind::Selection);
    // An unsupported device drops what it is asked to play, so the list below still holds the one
    // earlier effect.
    recording.Supported = false;
    Haptics::Active().Play(HapticKind::HeavyImpact);
    EXPECT_EQ(recording.Played, std::vector<HapticKind>{HapticKind::Selection});

    // The recorder lives on this test's stack, so it must be uninstalled before the test ends.
    // Null brings back the very same default object.
    Haptics::SetActive(nullptr);
    EXPECT_EQ(&Haptics::Active(), &desktop);
}

struct Motors {
    std::vector<std::pair<Uint16, Uint16>> rumbles;
    // SDL calls this through a plain C function pointer, so it is static and finds its object
    // through the userdata pointer. Returning 0 reports success.
    static int Rumble(void* self, Uint16 low, Uint16 high) {
        static_cast<Motors*>(self)->rumbles.emplace_back(low, high);
        return 0;
    }
};

// A virtual gamepad stands in for a real one; with rumble motors when asked.
int AttachGamepad(Motors* motors) {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    pad.userdata = motors;
    // SDL takes a virtual pad without this callback as one that cannot rumble.
    pad.Rumble = motors != nullptr ? &Motors::Rumble : nullptr;
    return SDL_JoystickAttachVirtualEx(&pad);
}

TEST(GamepadHaptics, RumblesWhileAGamepadWithMotorsIsConnected) {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
    GamepadHaptics haptics;
    EXPECT_FALSE(haptics.IsSupported());

    const int withoutMotors = AttachGamepad(nullptr);
    ASSERT_GE(withoutMotors, 0) << SDL_GetError();
    EXPECT_FALSE(haptics.IsSupported());

    // SDL keeps a pointer to this object, so it must outlive the attached pad.
    Motors motors;
    const int pad = AttachGamepad(&motors);
    ASSERT_GE(pad, 0) << SDL_GetError();
    ASSERT_TRUE(haptics.IsSupported());
    haptics.Play(HapticKind::Selection);
    haptics.Play(HapticKind::HeavyImpact);
    ASSERT_EQ(motors.rumbles.size(), 2u);
    // Uint16 values are widened to int before the addition, so the sum of two strong motors cannot
    // wrap.
    EXPECT_GT(motors.rumbles[1].first + motors.rumbles[1].second,
              motors.rumbles[0].first + motors.rumbles[0].second);  // a heavy impact is stronger

    // The pad without motors is still attached here, and that alone does not count as support.
    SDL_JoystickDetachVirtual(pad);
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Play(HapticKind::LightImpact);
    EXPECT_EQ(motors.rumbles.size(), 2u);
    SDL_Quit();
    EXPECT_FALSE(haptics.IsSupported());
}

}  // namespace

