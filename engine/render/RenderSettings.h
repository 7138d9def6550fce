// engine/render/RenderSettings.h — the look of the world the loaded scenes share: sky colours
// and sun disc, ambient and hemisphere light, and linear fog. A scene or its handlers set
// these (a track's fog handler sets the fog distances); they hold until changed. Works
// headless. Distances in world units, directions in world space.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class RenderSettings {
public:
    // Sky: a gradient from the horizon up to the zenith, the ground colour below the horizon.
    static Color SkyZenithColor();
    static void SetSkyZenithColor(Color value);
    static Color SkyHorizonColor();
    static void SetSkyHorizonColor(Color value);
    static Color SkyGroundColor();
    static void SetSkyGroundColor(Color value);
    // Angular radius of the sun disc in degrees (0 hides it).
    static float SunSize();
    static void SetSunSize(float degrees);

    // Hemisphere light: surfaces facing up get the sky colour, facing down the ground colour.
    static Color AmbientSkyColor();
    static void SetAmbientSkyColor(Color value);
    static Color AmbientGroundColor();
    static void SetAmbientGroundColor(Color value);

    // The sun when no Light is enabled: the direction its light travels, and its colour.
    static Vector3 SunDirection();
    static void SetSunDirection(Vector3 value);
    static Color SunColor();
    static void SetSunColor(Color value);

    // Linear fog by distance from the camera: none before start, all fog colour from end on.
    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(Color value);
    static float FogStartDistance();
    static void SetFogStartDistance(float value);
    static float FogEndDistance();
    static void SetFogEndDistance(float value);

    // Back to the defaults (a clear blue day, fog on from 250 to 1000).
    static void Reset();
};
