// engine/render/RenderSettings.cpp — the shared look, with its defaults.
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace {

// Keeps one set of look values for the whole program, created with its defaults on first use.
// Setters write straight into it and SceneRenderer copies the values into its frame block on each
// Render, so a change shows from the next frame. Most values are stored as given; the sun's size
// and direction are checked first.
struct Settings {
    Color zenith = Color(0.22f, 0.52f, 0.93f);
    Color horizon = Color(0.72f, 0.88f, 0.98f);
    Color ground = Color(0.55f, 0.72f, 0.80f);
    float sunSize = 2.5f;
    Color ambientSky = Color(0.45f, 0.52f, 0.62f);
    Color ambientGround = Color(0.30f, 0.28f, 0.26f);
    Vector3 sunDirection = Vector3(0.3f, -0.8f, 0.5f).Normalized();
    Color sunColor = Color(0.85f, 0.82f, 0.75f);
    bool fog = true;
    // Equal to the default horizon, so fully fogged surfaces match the sky there. The two are
    // separate: a scene that changes one must set the other to keep the match.
    Color fogColor = Color(0.72f, 0.88f, 0.98f);
    float fogStart = 250;
    float fogEnd = 1000;
};

Settings& S() {
    static Settings settings;
    return settings;
}

}  // namespace

Color RenderSettings::SkyZenithColor() { return S().zenith; }
void RenderSettings::SetSkyZenithColor(Color value) { S().zenith = value; }
Color RenderSettings::SkyHorizonColor() { return S().horizon; }
void RenderSettings::SetSkyHorizonColor(Color value) { S().horizon = value; }
Color RenderSettings::SkyGroundColor() { return S().ground; }
void RenderSettings::SetSkyGroundColor(Color value) { S().ground = value; }
float RenderSettings::SunSize() { return S().sunSize; }
void RenderSettings::SetSunSize(float degrees) { S().sunSize = std::max(0.0f, degrees); }
Color RenderSettings::AmbientSkyColor() { return S().ambientSky; }
void RenderSettings::SetAmbientSkyColor(Color value) { S().ambientSky = value; }
Color RenderSettings::AmbientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbientGroundColor(Color value) { S().ambientGround = value; }
Vector3 RenderSettings::SunDirection() { return S().sunDirection; }
void RenderSettings::SetSunDirection(Vector3 value) {
    // A vector with no direction is ignored and the earlier one stays, so the stored direction
    // keeps unit length.
    if (value.Normalized() != Vector3::Zero()) S().sunDirection = value.Normalized();
}
Color RenderSettings::SunColor() { return S().sunColor; }
void RenderSettings::SetSunColor(Color value) { S().sunColor = value; }
bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color value) { S().fogColor = value; }
float RenderSettings::FogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float value) { S().fogStart = value; }
float RenderSettings::FogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float value) { S().fogEnd = value; }
// Assigning a fresh Settings restores every field, so a new field needs only its initialiser to be
// covered.
void RenderSettings::Reset() { S() = Settings(); }
