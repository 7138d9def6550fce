// race/SlideElementSettings.h — the sizes that decide what touches the slide's elements
// (settings/slide_elements.json): a water ramp's trigger area on the physics plane, a booster
// pad's volume and roll, and the sphere of a racer's 3D body that enters the pads.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct SlideElementSettings {
    Vector2 rampAreaSize{3, 4};              // plane units across and along the slide
    Vector3 boosterVolumeSize{3, 2, 4};      // world units, along the pad's own axes
    float boosterZRotationMultiplier = 1;
    AnimationCurve boosterRotationOffsetCurve;  // roll in degrees over horizontal position + 1
    float racerVolumeRadius = 1;             // world units
    float racerVolumeHeight = 0.8f;          // of its centre above the tube's underside

    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<SlideElementSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/slide_elements from the content folder; nothing after logging one line.
    static std::optional<SlideElementSettings> Load();
};
