// engine/ui/Sprites.cpp — the shapes of the interface's pictures and their atlas.
#include "engine/ui/Sprites.h"

#include "engine/core/Log.h"
#include "engine/ui/SpritePainter.h"

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>

using namespace SdfShapes;

namespace {

// Describes the interface's pictures as distance functions and packs them into one atlas page. The
// first call to any accessor builds the registry, which reserves a place for each picture, queues
// its painter and works out its texture coordinates. Painting happens later than placing, so every
// painter owns the data it needs. The white sprite has to be added first, because one accessor
// takes it by position while the others search or walk the list.
struct SpriteDefinition {
    // The defaults let a plain icon give just name, size, border and layers; it then gets the
    // standard shadow.
    SpriteDefinition(const char* name, int width, int height, SpriteBorder border, std::vector<PaintLayer> layers,
                     bool shadow = true, ShadowStyle shadowStyle = {})
        : name(name), width(width), height(height), border(border), layers(std::move(layers)), shadow(shadow),
          shadowStyle(shadowStyle) {}

    // Kept as a bare pointer, so it must name a string that outlives the definition, such as a
    // literal.
    const char* name;
    int width;
    int height;
    SpriteBorder border;
    std::vector<PaintLayer> layers;
    bool shadow;
    ShadowStyle shadowStyle;
};

// Signed distances to a horizontal line, negative on the named side. Intersecting a shape with one
// cuts it off at that height.
float HalfPlaneBelow(Vector2 p, float y) { return p.y - y; }
float HalfPlaneAbove(Vector2 p, float y) { return y - p.y; }

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees so that a tip points straight up, then steps 36 degrees,
        // alternating tips and notches: point 0 is a tip at 90, point 1 a notch at 126.
        const float angle = (90.0f + 36.0f * i) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

// The closure owns the points because Polygon only views them, and it runs long after the caller's
// list is gone. Subtracting the rounding grows the outline by that many pixels and rounds its
// outward corners.
Sdf PolygonShape(std::vector<Vector2> points, float rounding = 0) {
    return [points = std::move(points), rounding](Vector2 p) { return Polygon(p, points) - rounding; };
}

Sdf PolylineShape(std::vector<Vector2> points, float radius) {
    return [points = std::move(points), radius](Vector2 p) { return Polyline(p, points, radius); };
}

// Coordinates are pixels from the bottom-left of each picture. The painter samples nothing beyond
// the given width and height, so shapes and their shadows must fit inside. Layers go bottom to top
// and the first one alone casts the shadow, so the full silhouette belongs there. The order here
// is also the order in which space is reserved and names are listed.
std::vector<SpriteDefinition> Definitions() {
    std::vector<SpriteDefinition> d;
    const Vector2 c(64, 66);  // icon centre, a little high to leave room for the shadow

    // The darker slab lies 6 pixels lower than the white face and shows as a lip under it. The
    // borders must enclose the round corners or stretching would distort them: the face starts at
    // y 18 and its curve ends at 54, inside the bottom border of 56.
    d.push_back({"button", 160, 160, {50, 56, 50, 60},
                 {{[](Vector2 p) { return RoundRect(p, {80, 78}, {70, 66}, 36); }, 0.72f},
                  {[](Vector2 p) { return RoundRect(p, {80, 84}, {70, 66}, 36); }, 1}},
                 true, {{0, -5}, 8, 0.35f}});
    d.push_back({"rounded", 128, 128, {40, 40, 40, 40},
                 {{[](Vector2 p) { return RoundRect(p, {64, 64}, {62, 62}, 32); }, 1}}, false, {}});
    // The rectangle starts at x 12 and its corner curve ends at 60, inside the left border of 64.
    d.push_back({"panel", 192, 192, {64, 68, 64, 66},
                 {{[](Vector2 p) { return RoundRect(p, {96, 100}, {84, 84}, 48); }, 1}},
                 true, {{0, -6}, 12, 0.3f}});
    // A radius equal to half the height makes the ends semicircles. The left curve ends exactly at
    // the border of 48, and top and bottom borders of 47 leave two rows to stretch.
    d.push_back({"pill", 192, 96, {48, 47, 48, 47},
                 {{[](Vector2 p) { return RoundRect(p, {96, 48}, {94, 46}, 46); }, 1}}, false, {}});
    d.push_back({"circle", 128, 128, {}, {{[c](Vector2 p) { return Circle(p, c, 52); }, 1}}});
    // The absolute value turns the disc's edge into a centre line, and subtracting 9 gives a band
    // from radius 35 to 53. Other pictures build their rings and arcs the same way.
    d.push_back({"ring", 128, 128, {}, {{[c](Vector2 p) { return std::fabs(Circle(p, c, 44)) - 9; }, 1}}});
    d.push_back({"star", 128, 128, {}, {{PolygonShape(StarPoints(c, 52, 23), 3), 1}}});
    d.push_back({"chevron", 128, 128, {}, {{PolylineShape({{24, 44}, {64, 86}, {104, 44}}, 13), 1}}});
    d.push_back({"arrow", 128, 128, {},
                 {{[](Vector2 p) {
                      // Static, because this function runs for every pixel and the points need
                      // building only once.
                      static const std::array<Vector2, 3> head{{{66, 26}, {110, 66}, {66, 106}}};
                      return Union(Capsule(p, {22, 66}, {80, 66}, 12), Polygon(p, head) - 3);
                  },
                   1}}});
    d.push_back({"upgrade", 128, 128, {},
                 {{PolygonShape({{64, 114}, {108, 66}, {82, 66}, {82, 18}, {46, 18}, {46, 66}, {20, 66}}, 3), 1}}});
    d.push_back({"lightning", 128, 128, {},
                 {{PolygonShape({{66, 118}, {28, 58}, {58, 58}, {44, 10}, {102, 78}, {72, 78}, {98, 118}}, 2), 1}}});
    d.push_back({"check", 128, 128, {}, {{PolylineShape({{28, 68}, {54, 42}, {102, 94}}, 12), 1}}});
    d.push_back({"cross", 128, 128, {},
                 {{[](Vector2 p) { return Union(Capsule(p, {34, 36}, {94, 96}, 12), Capsule(p, {34, 96}, {94, 36}, 12)); },
                   1}}});
    d.push_back({"crown", 128, 128, {},
                 {{[](Vector2 p) {
                      static const std::array<Vector2, 7> body{
                          {{24, 30}, {104, 30}, {112, 90}, {86, 62}, {64, 98}, {42, 62}, {16, 90}}};
                      float s = Polygon(p, body) - 2;
                      // The balls sit over the three upper tips of the body, so their union hides
                      // the points.
                      s = Union(s, Circle(p, {16, 92}, 9));
                      s = Union(s, Circle(p, {64, 102}, 10));
                      s = Union(s, Circle(p, {112, 92}, 9));
                      return s;
                  },
                   1},
                  {[](Vector2 p) { return RoundRect(p, {64, 36}, {40, 8}, 4); }, 0.78f}}});
    d.push_back({"lock", 128, 128, {},
                 {{[](Vector2 p) {
                      // The ring is cut off below y 60. The body reaches up to y 78, so the cut
                      // ends stay hidden inside it.
                      const float shackle = Intersect(std::fabs(Circle(p, {64, 78}, 25)) - 8, HalfPlaneAbove(p, 60));
                      return Union(RoundRect(p, {64, 46}, {40, 32}, 12), shackle);
                  },
                   1},
                  {[](Vector2 p) { return Union(Circle(p, {64, 52}, 9), Capsule(p, {64, 50}, {64, 32}, 5)); }, 0.3f}}});
    d.push_back({"trophy", 128, 128, {},
                 {{[](Vector2 p) {
                      // The bowl is the lower half of a disc, cut at y 88. The rim starts at y 86,
                      // and that overlap of two pixels prevents a seam between them.
                      const float bowl = Union(Intersect(Circle(p, {64, 88}, 34), HalfPlaneBelow(p, 88)),
                                               RoundRect(p, {64, 98}, {36, 12}, 3));
                      // Keeps the part of the ring left of x 34. The bowl begins at x 30 at its
                      // widest, so the handle joins it without a gap; the right handle mirrors
                      // this at x 94.
                      const float left = Intersect(std::fabs(Circle(p, {30, 88}, 15)) - 5, p.x - 34);
                      const float right = Intersect(std::fabs(Circle(p, {98, 88}, 15)) - 5, 94 - p.x);
                      const float stem = RoundRect(p, {64, 44}, {8, 14}, 2);
                      const float base = RoundRect(p, {64, 24}, {28, 9}, 4);
                      return Union(Union(bowl, Union(left, right)), Union(stem, base));
                  },
                   1},
                  {[](Vector2 p) { return RoundRect(p, {64, 24}, {20, 3}, 2); }, 0.78f}}});
    // The settings switches: a pair of beamed notes, a loudspeaker with its sound waves, a phone
    // that shakes.
    d.push_back({"note", 128, 128, {},
                 {{[](Vector2 p) {
                      const float heads = Union(Circle(p, {38, 34}, 17), Circle(p, {92, 44}, 17));
                      const float stems = Union(Capsule(p, {52, 38}, {52, 100}, 6), Capsule(p, {106, 48}, {106, 110}, 6));
                      // The beam slants by the same 10 pixels as the note heads and stems differ
                      // in height, so it meets both stem tops.
                      return Union(Union(heads, stems), Capsule(p, {52, 96}, {106, 106}, 10));
                  },
                   1}}});
    d.push_back({"speaker", 128, 128, {},
                 {{[](Vector2 p) {
                      static const std::array<Vector2, 4> cone{{{44, 48}, {72, 22}, {72, 110}, {44, 84}}};
                      const float body = Union(RoundRect(p, {32, 66}, {14, 18}, 4), Polygon(p, cone) - 2);
                      // The cut keeps only what lies right of x 82, which turns the ring into an
                      // arc clear of the cone, whose rounded edge ends at x 74.
                      const float nearWave = Intersect(std::fabs(Circle(p, {70, 66}, 22)) - 5, 82 - p.x);
                      const float farWave = Intersect(std::fabs(Circle(p, {70, 66}, 40)) - 5, 88 - p.x);
                      return Union(body, Union(nearWave, farWave));
                  },
                   1}}});
    d.push_back({"vibration", 128, 128, {},
                 {{[](Vector2 p) {
                      const float phone = RoundRect(p, {64, 66}, {24, 42}, 9);
                      static const std::array<Vector2, 5> left{{{22, 38}, {12, 52}, {22, 66}, {12, 80}, {22, 94}}};
                      static const std::array<Vector2, 5> right{{{106, 38}, {116, 52}, {106, 66}, {116, 80}, {106, 94}}};
                      return Union(phone, Union(Polyline(p, left, 4), Polyline(p, right, 4)));
                  },
                   1},
                  {[](Vector2 p) { return RoundRect(p, {64, 70}, {16, 28}, 3); }, 0.35f}}});
    // A button face pressed in and unlit: the look of a switch that is off.
    d.push_back({"buttonOff", 160, 160, {50, 56, 50, 60},
                 {{[](Vector2 p) { return RoundRect(p, {80, 78}, {70, 66}, 36); }, 0.42f},
                  {[](Vector2 p) { return RoundRect(p, {80, 80}, {70, 64}, 36); }, 0.5f}},
                 true, {{0, -3}, 6, 0.3f}});
    // A pointing hand, index finger up, white with a grey rim so it reads over any scene.
    const Sdf hand = [](Vector2 p) {
        // The palm comes first and each finger is a capsule starting inside it, so the union has
        // no gaps. Only the finger at x 52 reaches high; the others end near the palm as if
        // folded.
        float s = RoundRect(p, {68, 42}, {30, 26}, 14);
        s = Union(s, Capsule(p, {52, 58}, {52, 110}, 11));
        s = Union(s, Capsule(p, {68, 58}, {68, 70}, 10));
        s = Union(s, Capsule(p, {82, 56}, {82, 66}, 9.5f));
        s = Union(s, Capsule(p, {94, 52}, {94, 60}, 8.5f));
        s = Union(s, Capsule(p, {40, 40}, {26, 60}, 9));
        return s;
    };
    // Growing the hand by 5 pixels and painting it grey underneath leaves a rim around the white
    // copy. Being the first layer, the grown shape also casts the shadow. The function is captured
    // by copy, since the local one is gone when the painter runs.
    d.push_back({"hand", 128, 128, {},
                 {{[hand](Vector2 p) { return hand(p) - 5; }, 0.45f},
                  {hand, 1},
                  {[](Vector2 p) { return RoundRect(p, {52, 102}, {5, 6}, 4); }, 0.86f},
                  {[](Vector2 p) { return RoundRect(p, {70, 14}, {26, 7}, 4); }, 0.72f}}});
    d.push_back({"gamepad", 128, 128, {},
                 {{[](Vector2 p) {
                      float s = RoundRect(p, {64, 70}, {52, 26}, 22);
                      s = Union(s, Circle(p, {32, 50}, 20));
                      return Union(s, Circle(p, {96, 50}, 20));
                  },
                   1},
                  {[](Vector2 p) {
                       // Two crossed bars, 28 by 9 pixels each, make a plus.
                       return Union(RoundRect(p, {36, 72}, {14, 4.5f}, 2), RoundRect(p, {36, 72}, {4.5f, 14}, 2));
                   },
                   0.35f},
                  {[](Vector2 p) {
                       // Four equal discs stand in a diamond around (92, 71).
                       float s = Circle(p, {92, 82}, 5.5f);
                       s = Union(s, Circle(p, {104, 71}, 5.5f));
                       s = Union(s, Circle(p, {92, 60}, 5.5f));
                       return Union(s, Circle(p, {80, 71}, 5.5f));
                   },
                   0.35f}}});
    // A water ramp: a wedge rising to the right, a racer flying off its lip.
    d.push_back({"ramp", 128, 128, {},
                 {{PolygonShape({{12, 26}, {116, 26}, {116, 78}}, 3), 1},
                  {PolylineShape({{40, 34}, {104, 34}, {104, 62}}, 3), 0.74f},
                  {[](Vector2 p) { return Circle(p, {94, 104}, 12); }, 1}}});
    // Two racers meeting, with the knock between them.
    d.push_back({"bump", 128, 128, {},
                 {{[](Vector2 p) { return Circle(p, {42, 56}, 28); }, 1},
                  {[](Vector2 p) { return Circle(p, {90, 56}, 24); }, 0.78f},
                  {[](Vector2 p) {
                       // Three short strokes fan out above the gap between the two discs, the
                       // outer two leaning away from the middle.
                       float s = Capsule(p, {66, 96}, {66, 114}, 4);
                       s = Union(s, Capsule(p, {52, 92}, {42, 106}, 4));
                       return Union(s, Capsule(p, {80, 92}, {90, 106}, 4));
                   },
                   1}}});
    // The darker ring covers radius 36 to 44, and the star reaches about 25 with its rounding, so
    // white stays visible between them.
    d.push_back({"coin", 128, 128, {},
                 {{[c](Vector2 p) { return Circle(p, c, 52); }, 1},
                  {[c](Vector2 p) { return std::fabs(Circle(p, c, 40)) - 4; }, 0.72f},
                  {PolygonShape(StarPoints(c, 24, 11), 1), 0.72f}}});
    return d;
}

// A soft round spot for particles and highlights: opaque centre fading to nothing.
void PaintGlow(int size, std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the centre as a fraction of the radius: 0 in the middle, 1 at the edge
            // of the square's inscribed circle, more in the corners, which the clamp below turns
            // into nothing.
            const float d = Vector2(x + 0.5f - r, y + 0.5f - r).Magnitude() / r;
            const float t = std::clamp(1 - d, 0.0f, 1.0f);
            // Squaring makes the falloff steep near the centre and gentle at the rim: halfway out,
            // t is 0.5 and the alpha 64.
            const auto a = static_cast<uint8_t>(t * t * 255 + 0.5f);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Equal channels are white in premultiplied form, so a tint can give the spot its
            // colour.
            out[0] = out[1] = out[2] = out[3] = a;
        }
    }
}

// Rays of light from the centre, fading outwards: the backdrop behind a prize. Each ray's edges
// are smoothed over about a pixel.
void PaintRays(int size, int rays, std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const float r = size * 0.5f;
    // Each sector holds one ray and one gap of equal width: 16 rays give sectors of 22.5 degrees,
    // half of that lit. The ray count must be above zero.
    const float sector = 2 * Mathf::PI / static_cast<float>(rays);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p(x + 0.5f - r, y + 0.5f - r);
            const float distance = p.Magnitude();
            // Shifts the angle from -pi..pi to 0..2 pi, because fmod keeps the sign of its
            // argument and a negative remainder would break the distance to the ray's middle.
            const float angle = std::atan2(p.y, p.x) + Mathf::PI;
            // Angular distance from the middle of the nearest ray, as a length across it.
            const float offset = std::fabs(std::fmod(angle, sector) - sector * 0.5f) - sector * 0.25f;
            // The offset is an angle, negative inside the ray; times the distance it becomes an
            // arc length in pixels, so the soft edge stays about one pixel wide at any radius.
            // Close to the centre the product nears zero and coverage settles around one half.
            const float edge = std::clamp(0.5f - offset * distance, 0.0f, 1.0f);
            const float fade = std::clamp(1 - distance / r, 0.0f, 1.0f);
            const auto a = static_cast<uint8_t>(edge * fade * 255 + 0.5f);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            out[0] = out[1] = out[2] = out[3] = a;
        }
    }
}

// Owns the page and the sprites. Both live on the heap, so the sprite pointers handed out stay
// valid as the list grows, as does each sprite's pointer to the page.
struct Registry {
    std::unique_ptr<AtlasPage> page = std::make_unique<AtlasPage>(1024, 1024);
    std::vector<std::unique_ptr<Sprite>> sprites;
    // Unknown names already reported, so that a lookup repeated every frame logs once.
    std::set<std::string, std::less<>> warned;

    // The sprite takes its place now; its pixels are painted when the atlas is first read.
    void Add(std::string name, int w, int h, const SpriteBorder& border, AtlasPage::Painter paint) {
        auto s = std::make_unique<Sprite>();
        // When no room is left the sprite is dropped before it enters the list, and a later lookup
        // of its name finds nothing.
        if (!page->Allocate(w, h, s->x, s->y)) {
            Log::Error("Sprites: atlas full, {} left out", name);
            return;
        }
        page->WriteLater(s->x, s->y, w, h, std::move(paint));
        s->name = std::move(name);
        s->page = page.get();
        s->width = w;
        s->height = h;
        s->border = border;
        // Half a texel in from the edges, so filtering never reaches the gutter.
        const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
        // The bottom edge has the larger v because rows run down the page. A 128 pixel sprite at
        // (0, 0) in the 1024 page gets u from 0.5/1024 to 127.5/1024 and v from 127.5/1024 to
        // 0.5/1024.
        s->uv = {(s->x + 0.5f) / pw, (s->y + h - 0.5f) / ph, (s->x + w - 0.5f) / pw, (s->y + 0.5f) / ph};
        sprites.push_back(std::move(s));
    }

    Registry() {
        // Has to stay the first addition: White returns the front of the list, and the lines below
        // take the newest sprite to be this one. On the still empty page it also has the best
        // chance of a place.
        Add("white", 8, 8, {}, [](std::vector<uint8_t>& rgba) { rgba.assign(8 * 8 * 4, 255); });
        // The white pixel samples only its middle, where filtering sees nothing but white.
        Sprite& white = *sprites.back();
        const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
        // Covers texels 3 to 5 of 8 both ways, which leaves three white texels on each side.
        white.uv = {(white.x + 3.0f) / pw, (white.y + 5.0f) / ph, (white.x + 5.0f) / pw, (white.y + 3.0f) / ph};
        Add("glow", 64, 64, {}, [](std::vector<uint8_t>& rgba) { PaintGlow(64, rgba); });
        Add("rays", 256, 256, {}, [](std::vector<uint8_t>& rgba) { PaintRays(256, 16, rgba); });
        for (SpriteDefinition& def : Definitions()) {
            // Read out before the definition moves into the painter, so nothing depends on the
            // order in which the call's arguments are evaluated.
            const int w = def.width, h = def.height;
            const SpriteBorder border = def.border;
            std::string name = def.name;
            // The painter takes over the whole definition with its layers, because the list from
            // Definitions is destroyed when this loop ends.
            Add(std::move(name), w, h, border, [def = std::move(def)](std::vector<uint8_t>& rgba) {
                // A null style turns the shadow off, whatever the definition's style holds.
                PaintSprite(def.width, def.height, def.layers, def.shadow ? &def.shadowStyle : nullptr, rgba);
            });
        }
    }
};

Registry& R() {
    // A static local is built once, on first use, even if several threads arrive together, and
    // does not depend on the initialisation order of other globals.
    static Registry registry;
    return registry;
}

}  // namespace

// A linear search by exact name, so code that draws often does better to keep the pointer. Nothing
// here removes a sprite, so it stays valid until the registry is destroyed at exit.
const Sprite* Sprites::Get(std::string_view name) {
    Registry& r = R();
    for (const auto& s : r.sprites) {
        if (s->name == name) return s.get();
    }
    // The insertion succeeds just the first time a name is missed, which limits the warning to one
    // for each name.
    if (r.warned.insert(std::string(name)).second) Log::Warning("Sprites: no sprite named {}", name);
    return nullptr;
}

const Sprite* Sprites::White() { return R().sprites.front().get(); }

// The views point into the registry's own strings and share their lifetime. They come in the order
// of addition: white, glow, rays, then the defined shapes, without those that found no room.
std::vector<std::string_view> Sprites::Names() {
    std::vector<std::string_view> names;
    for (const auto& s : R().sprites) names.push_back(s->name);
    return names;
}

const AtlasPage& Sprites::Atlas() { return *R().page; }
