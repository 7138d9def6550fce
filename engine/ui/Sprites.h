// engine/ui/Sprites.h — the interface's pictures, drawn once at first use into one atlas
// page and looked up by name: "white", "button", "rounded", "panel", "pill", "circle",
// "ring", "glow", "rays", "star", "chevron", "arrow", "crown", "lock", "trophy", "coin",
// "lightning", "upgrade", "check", "cross", "note", "speaker", "vibration", "buttonOff", "hand"
// (a pointing hand, finger up), "gamepad", "ramp", "bump". They are white and grey so an image's
// colour tints them; the rounded ones carry 9-slice borders and soft shadows.
#pragma once

#include "engine/ui/Sprite.h"

#include <string_view>
#include <vector>

class Sprites {
public:
    // The sprite of that name; null (with one warning per name) when there is none.
    static const Sprite* Get(std::string_view name);
    // The opaque white picture plain rectangles draw with.
    static const Sprite* White();
    static std::vector<std::string_view> Names();
    static const AtlasPage& Atlas();
};
