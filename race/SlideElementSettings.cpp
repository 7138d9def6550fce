// race/SlideElementSettings.cpp — reading the slide elements' sizes.
#include "race/SlideElementSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

namespace {

// Turns a JSON record into checked sizes for the slide's elements. One FieldReader checks the
// fields and collects failures in `error`, and a filled record is returned only when none failed,
// so no half-read settings get out. The resource name serves both the loading and the prefix of
// the error messages.
constexpr const char* ResourceName = "settings/slide_elements";

}  // namespace

std::optional<SlideElementSettings> SlideElementSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"rampAreaSize", "boosterVolumeSize", "boosterZRotationMultiplier", "boosterRotationOffsetCurve",
                 "racerVolumeRadius", "racerVolumeHeight"});
    SlideElementSettings s;
    // Sizes in world units: a slide is a few units wide, so a hundred is far beyond any piece.
    f.Vec2("rampAreaSize", s.rampAreaSize, Required.In(0, 100));
    f.Vec3("boosterVolumeSize", s.boosterVolumeSize, Required.In(0, 100));
    f.Float("boosterZRotationMultiplier", s.boosterZRotationMultiplier, Required.In(-100, 100));
    f.Float("racerVolumeRadius", s.racerVolumeRadius, Required.In(0, 100));
    f.Float("racerVolumeHeight", s.racerVolumeHeight, Required.In(0, 100));
    // The curve has its own parser, so its problem text is passed on to the reader to be reported
    // under the field's name.
    if (const nlohmann::json* curve = f.Get("boosterRotationOffsetCurve", Required)) {
        std::string problem;
        std::optional<AnimationCurve> read = AnimationCurve::FromJson(*curve, &problem);
        if (read) s.boosterRotationOffsetCurve = std::move(*read);
        else f.Fail("boosterRotationOffsetCurve", problem);
    }
    // The range above starts at 0, so an area of 0 by 4 is refused only here. Testing Ok first
    // keeps an earlier failure as the one reported.
    if (f.Ok() && !(s.rampAreaSize.x > 0 && s.rampAreaSize.y > 0)) f.Fail("rampAreaSize", "must be above 0 both ways");
    if (f.Ok() && !(s.racerVolumeRadius > 0)) f.Fail("racerVolumeRadius", "must be above 0");
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<SlideElementSettings> SlideElementSettings::Load() { return LoadRecord<SlideElementSettings>(ResourceName); }
