// scenes/look/WorldLook.h — how the slide world looks, from content/world.json: the slide's and the
// pool's colours, and one look per track (sky, sun, light, fog colour, ground and sea, the
// palettes the scenery draws its colours from, which props stand on the island, and the slide's
// and the pool's colours where the theme changes them).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct SlideLook {
    Color Water;       // tint of the flowing water
    Color WaterBottom; // the water along the middle of the slide
    Color WaterWall;   // up the walls
    Color Lip;         // the rounded rims
    Color Shell;       // the outside
    Color Stripe;      // the band along the outside below the rims
    Color Jump;        // the water on the kickers of jumps
    Color Pillar;      // the supports down to the ground
    float FlowSpeed = 7;  // texture units (10 world units) per second
    // Lifts the water's colours above 1: the water shader shades softer than the lit surfaces.
    float WaterBrightness = 1;
};

struct PoolLook {
    Color Water;
    Color Rim;
    Color Deck;
    float FlowSpeed = 0.15f;
};

struct TrackLookTheme {
    Color SkyZenith;
    Color SkyHorizon;
    Color SkyBelow;
    float SunSize = 2.5f;       // degrees
    // The sunlight falls x degrees steep toward heading y (degrees about the vertical, 0 along +z).
    Vector2 SunAngles{50, 30};
    Color SunColor;
    Color AmbientSky;
    Color AmbientGround;
    Color FogColor;
    std::vector<Color> Grass;
    Color Sand;
    Color Sea;
    float SeaFlowSpeed = 0.02f;
    std::vector<Color> Leaves;
    std::vector<Color> Bark;
    std::vector<Color> Rocks;
    std::vector<Color> Walls;
    std::vector<Color> Roofs;
    float PropScale = 1;  // the props' size over the track builder's own scale
    // The props of this theme's island: a kind the track builder placed -> the kind drawn
    // ("Palm" -> "Tree" on a pine island); kinds not named stay as they are.
    std::map<std::string, std::string> PropSwaps;
    float PineShare = 0.5f;  // of the trees, the share drawn as pines rather than broadleaves
    SlideLook Slide;         // the shared slide colours with the theme's own changes
    PoolLook Pool;
};

struct WorldLook {
    SlideLook Slide;
    PoolLook Pool;
    std::map<std::string, TrackLookTheme> Themes;
    std::map<std::string, std::string> TrackThemes;  // track name -> theme name
    std::string DefaultTheme;

    // The theme of a track by its name, else the default one.
    const TrackLookTheme& ThemeOf(const std::string& trackName) const;

    // Nothing, and one line naming the field in `error`, on faulty input.
    static std::optional<WorldLook> FromJson(const nlohmann::json& json, std::string& error);

    // content/world.json, read once; false after logging one line naming the file and the field.
    static bool Load();
    // The loaded look; loads it on first use (a neutral look when that fails).
    static const WorldLook& Get();
};
