// scenes/look/WorldLook.cpp — reading content/world.json.
#include "scenes/look/WorldLook.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "scenes/look/LookFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

using LookFields::ReadColor;
using LookFields::ReadColors;

namespace {

// The colours a kind of scenery is drawn from.
constexpr std::size_t MaxPalette = 32;

// Every field for the shared slide; a theme's "slide" names only what it changes (Optional).
void ReadSlide(FieldReader& f, SlideLook& s, FieldRule rule = Required) {
    // The caller's rule goes to every field below, so one list serves both the shared slide
    // (Required) and a theme's partial one (Optional). A new slide field needs its key here and a
    // read below, and a value in Neutral.
    f.OnlyKnown({"water", "waterBottom", "waterWall", "lip", "shell", "stripe", "jump", "pillar", "waterBrightness", "flowSpeed"});
    ReadColor(f, "water", s.Water, rule);
    ReadColor(f, "waterBottom", s.WaterBottom, rule);
    ReadColor(f, "waterWall", s.WaterWall, rule);
    ReadColor(f, "lip", s.Lip, rule);
    ReadColor(f, "shell", s.Shell, rule);
    ReadColor(f, "stripe", s.Stripe, rule);
    ReadColor(f, "jump", s.Jump, rule);
    ReadColor(f, "pillar", s.Pillar, rule);
    // The range is added to the caller's rule, so a theme may leave the number out, but one that
    // it gives must still lie within 0 to 10.
    f.Float("waterBrightness", s.WaterBrightness, rule.In(0, 10));
    f.Float("flowSpeed", s.FlowSpeed, rule.In(-100, 100));
}

// Works as ReadSlide does: Required for the shared pool, Optional over a theme's copy of it.
void ReadPool(FieldReader& f, PoolLook& p, FieldRule rule = Required) {
    f.OnlyKnown({"water", "rim", "deck", "flowSpeed"});
    ReadColor(f, "water", p.Water, rule);
    ReadColor(f, "rim", p.Rim, rule);
    ReadColor(f, "deck", p.Deck, rule);
    f.Float("flowSpeed", p.FlowSpeed, rule.In(-100, 100));
}

// The names accepted on both sides of a prop swap. The message in ReadPropSwaps spells out the
// same list, so change the two together.
constexpr const char* propKinds[] = {"Palm", "Tree", "Rock", "Bush", "Hut", "Tower"};

// The match is exact, capitals included: "Palm" is a kind, "palm" is not.
bool IsPropKind(const std::string& kind) {
    return std::find(std::begin(propKinds), std::end(propKinds), kind) != std::end(propKinds);
}

// Without "props" the map stays as it was. The first bad entry ends the reading; swaps stored
// before it do no harm, since FromJson then gives back no look at all.
void ReadPropSwaps(FieldReader& f, std::map<std::string, std::string>& swaps) {
    const nlohmann::json* props = f.Get("props", Optional);
    if (!props) return;
    if (!props->is_object()) return f.Fail("props", "is not an object of prop kinds by prop kind");
    for (auto it = props->begin(); it != props->end(); ++it) {
        // is_string comes before get, which throws on a value of another type; the order turns a
        // number or a list into a reported error.
        if (!IsPropKind(it.key()) || !it.value().is_string() || !IsPropKind(it.value().get<std::string>())) {
            return f.Fail("props", fmt::format("swaps '{}' for something that is not Palm, Tree, Rock, Bush, Hut or Tower",
                                               it.key()));
        }
        swaps[it.key()] = it.value().get<std::string>();
    }
}

// Expects t.Slide and t.Pool to hold the shared colours already, because the nested "slide" and
// "pool" are read over them. `error` is passed along so that the nested readers report into the
// same string.
void ReadTheme(FieldReader& f, TrackLookTheme& t, std::string& error) {
    f.OnlyKnown({"skyZenith", "skyHorizon", "skyBelow", "sunSize", "sun", "sunColor", "ambientSky", "ambientGround",
                 "fogColor", "grass", "sand", "sea", "seaFlowSpeed", "leaves", "bark", "rocks", "walls", "roofs", "propScale",
                 "props", "pineShare", "slide", "pool"});
    ReadColor(f, "skyZenith", t.SkyZenith);
    ReadColor(f, "skyHorizon", t.SkyHorizon);
    ReadColor(f, "skyBelow", t.SkyBelow);
    f.Float("sunSize", t.SunSize, Required.In(0, 90));
    f.Vec2("sun", t.SunAngles, Required.In(-360, 360));
    ReadColor(f, "sunColor", t.SunColor);
    ReadColor(f, "ambientSky", t.AmbientSky);
    ReadColor(f, "ambientGround", t.AmbientGround);
    ReadColor(f, "fogColor", t.FogColor);
    ReadColors(f, "grass", t.Grass, Required.AtMost(MaxPalette));
    ReadColor(f, "sand", t.Sand);
    ReadColor(f, "sea", t.Sea);
    f.Float("seaFlowSpeed", t.SeaFlowSpeed, Required.In(-100, 100));
    ReadColors(f, "leaves", t.Leaves, Required.AtMost(MaxPalette));
    ReadColors(f, "bark", t.Bark, Required.AtMost(MaxPalette));
    ReadColors(f, "rocks", t.Rocks, Required.AtMost(MaxPalette));
    ReadColors(f, "walls", t.Walls, Required.AtMost(MaxPalette));
    ReadColors(f, "roofs", t.Roofs, Required.AtMost(MaxPalette));
    // Left out, this keeps the struct's default of 1, just as "pineShare" keeps 0.5. The lower
    // bound of 0.01 rules out props of zero or negative size.
    f.Float("propScale", t.PropScale, Optional.In(0.01, 100));
    ReadPropSwaps(f, t.PropSwaps);
    f.Float("pineShare", t.PineShare, Optional.In(0, 1));
    // Ok is asked first so that a theme which has already failed is not read further. The nested
    // reader's name extends the theme's, so a fault in theme "a" is reported under
    // "themes.a.slide".
    if (const nlohmann::json* slide = f.Get("slide", Optional); slide && f.Ok()) {
        FieldReader s(*slide, f.Where() + ".slide", error);
        ReadSlide(s, t.Slide, Optional);
    }
    if (const nlohmann::json* pool = f.Get("pool", Optional); pool && f.Ok()) {
        FieldReader p(*pool, f.Where() + ".pool", error);
        ReadPool(p, t.Pool, Optional);
    }
}

// What the game draws with when world.json could not be read: one plain theme.
WorldLook Neutral() {
    WorldLook look;
    // Filled by position, in the order SlideLook declares its members: eight colours, then
    // FlowSpeed 7 and WaterBrightness 1. Reordering the struct would silently shift these values.
    look.Slide = {Color(0.4f, 0.8f, 1), Color(0.2f, 0.6f, 0.9f), Color(0.6f, 0.85f, 1), Color::White(), Color::White(),
                  Color(0.2f, 0.5f, 0.9f), Color(1, 0.8f, 0.3f), Color(0.9f, 0.9f, 0.9f), 7, 1};
    look.Pool = {Color(0.25f, 0.85f, 0.8f), Color::White(), Color(0.9f, 0.85f, 0.75f), 0.15f};
    // Fields not set below, such as SunSize and SunAngles, keep the defaults of TrackLookTheme.
    TrackLookTheme& t = look.Themes["neutral"];
    t.SkyZenith = Color(0.22f, 0.52f, 0.93f);
    t.SkyHorizon = t.FogColor = Color(0.72f, 0.88f, 0.98f);
    t.SkyBelow = Color(0.55f, 0.72f, 0.8f);
    t.SunColor = Color(1, 0.95f, 0.85f);
    t.AmbientSky = Color(0.5f, 0.58f, 0.68f);
    t.AmbientGround = Color(0.32f, 0.3f, 0.28f);
    t.Grass = {Color(0.5f, 0.75f, 0.35f)};
    t.Sand = Color(0.92f, 0.85f, 0.65f);
    t.Sea = Color(0.2f, 0.6f, 0.8f);
    t.Leaves = {Color(0.25f, 0.65f, 0.3f)};
    t.Bark = {Color(0.5f, 0.35f, 0.2f)};
    t.Rocks = {Color(0.6f, 0.58f, 0.55f)};
    t.Walls = {Color(0.95f, 0.85f, 0.65f)};
    t.Roofs = {Color(0.8f, 0.35f, 0.25f)};
    // A theme carries its own full slide and pool, so the shared ones must be copied in here as
    // FromJson does for themes it reads.
    t.Slide = look.Slide;
    t.Pool = look.Pool;
    look.DefaultTheme = "neutral";
    return look;
}

// Read once per run: a faulty file is reported once, not on every use.
struct LoadState {
    // Kept apart from `look`, because an empty look alone could mean either not read yet or read
    // and failed.
    bool tried = false;
    std::optional<WorldLook> look;
};

LoadState& State() {
    static LoadState state;
    return state;
}

}  // namespace

// Looks up the track's theme name, or takes DefaultTheme for a track that is not listed, then
// finds that theme. The last fallback needs at least one theme: FromJson refuses an empty set and
// Neutral adds one. The reference points into this WorldLook and lives no longer than it.
const TrackLookTheme& WorldLook::ThemeOf(const std::string& trackName) const {
    const auto named = TrackThemes.find(trackName);
    const auto theme = Themes.find(named != TrackThemes.end() ? named->second : DefaultTheme);
    return theme != Themes.end() ? theme->second : Themes.begin()->second;
}

// The order matters: themes start as copies of the slide and pool, and the default and track names
// are checked against the themes. The readers share `error`, which must be empty on entry, since
// text left in it would make the result nothing.
std::optional<WorldLook> WorldLook::FromJson(const nlohmann::json& json, std::string& error) {
    WorldLook look;
    FieldReader root(json, "world", error);
    root.OnlyKnown({"slide", "pool", "themes", "tracks", "defaultTheme"});
    if (const nlohmann::json* slide = root.Get("slide", Required)) {
        FieldReader f(*slide, "slide", error);
        ReadSlide(f, look.Slide);
    }
    if (const nlohmann::json* pool = root.Get("pool", Required)) {
        FieldReader f(*pool, "pool", error);
        ReadPool(f, look.Pool);
    }
    if (const nlohmann::json* themes = root.Entries("themes", Required.AtMost(64)); themes && error.empty()) {
        // An empty set is refused because ThemeOf falls back on the first theme.
        if (themes->empty()) root.Fail("themes", "is not an object of themes by name");
        for (auto it = themes->begin(); error.empty() && it != themes->end(); ++it) {
            FieldReader f(it.value(), fmt::format("themes.{}", it.key()), error);
            TrackLookTheme& theme = look.Themes[it.key()];
            // Copied before ReadTheme so that a theme's changes land on top: one whose "slide"
            // holds just "flowSpeed": 3 keeps the shared colours and brightness.
            theme.Slide = look.Slide;
            theme.Pool = look.Pool;
            ReadTheme(f, theme, error);
        }
    }
    root.String("defaultTheme", look.DefaultTheme);
    // Checked only while there is no error, so an earlier fault keeps its own message.
    if (error.empty() && !look.Themes.contains(look.DefaultTheme)) root.Fail("defaultTheme", "names no theme");
    if (const nlohmann::json* tracks = root.Entries("tracks", Required.AtMost(256)); tracks && error.empty()) {
        for (auto it = tracks->begin(); error.empty() && it != tracks->end(); ++it) {
            if (!it.value().is_string() || !look.Themes.contains(it.value().get<std::string>())) {
                root.Fail("tracks", fmt::format("gives '{}' a theme that does not exist", it.key()));
            } else {
                look.TrackThemes[it.key()] = it.value().get<std::string>();
            }
        }
    }
    // A partly filled look is dropped whole; callers get a complete look or none.
    if (!error.empty()) return std::nullopt;
    return look;
}

bool WorldLook::Load() {
    LoadState& s = State();
    if (s.tried) return s.look.has_value();
    // Set before the file is opened, so a failure on any path below is remembered and later calls
    // return false without reading or logging again.
    s.tried = true;
    ResourceResult<nlohmann::json> json = Resources::LoadJson("world");
    if (!json) {
        Log::Error(json.Error);
        return false;
    }
    std::string error;
    s.look = FromJson(*json.Value, error);
    if (!s.look) Log::Error("{}: {}", Resources::PathOf("world").string(), error);
    return s.look.has_value();
}

// Both looks are statics that are not replaced once made, so the reference stays good for the run,
// and callers need not check whether loading worked.
const WorldLook& WorldLook::Get() {
    static const WorldLook neutral = Neutral();
    return Load() ? *State().look : neutral;
}
