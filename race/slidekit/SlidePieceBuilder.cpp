// race/slidekit/SlidePieceBuilder.cpp — spines and meshes of the piece families.
#include "race/slidekit/SlidePieceBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/slidekit/SlideCrossSection.h"

#include <functional>

namespace {

// Builds a slide piece by describing its direction as functions of distance and integrating them.
// ProfileOf picks the heading, slope and roll functions for the recipe's shape, SampleSpine walks
// along them to get evenly spaced frames, and ToLocal moves those into the space of the first
// frame. Build then places a ring on each frame, adds an anchor ring at either end and joins
// neighbouring rings except across a jump's gap. A start piece also gets entrance markers, which
// have to be derived from the last frame before the move to local space.
struct Frame {
    Vector3 Position;
    Vector3 Forward;
    Vector3 Up;
};

// How heading, slope and roll (degrees) change with the distance along the piece.
struct Profile {
    // The defaults describe a straight piece at the junction slope, so a shape replaces only the
    // functions in which it differs.
    std::function<float(float)> Heading = [](float) { return 0.0f; };
    std::function<float(float)> Slope = [](float) { return SlidePieceBuilder::JunctionSlopeDegrees; };
    std::function<float(float)> Roll = [](float) { return 0.0f; };
};

// 0 at both ends, 1 in the middle, flat at all three.
float Bell(float t) {
    const float s = Mathf::Sin(Mathf::PI * t);
    return s * s;
}
// From 0 to 1 with a flat start and end: the integral of the bell, normalised.
float Ramp(float t) {
    t = Mathf::Clamp01(t);
    // The bell's area is 1/2, so its integral is doubled to end at 1. At t = 0.25 this gives about
    // 0.091, at 0.5 exactly half.
    return t - Mathf::Sin(2 * Mathf::PI * t) / (2 * Mathf::PI);
}
float SmoothStep01(float x) {
    x = Mathf::Clamp01(x);
    return x * x * (3 - 2 * x);
}
// A rate that rises over the first `ease` of the length, holds at 1, and falls over the last.
float Plateau(float t, float ease) {
    if (t < ease) return SmoothStep01(t / ease);
    if (t > 1 - ease) return SmoothStep01((1 - t) / ease);
    return 1;
}
// The integral of the plateau rate, normalised to end at 1.
float PlateauIntegral(float t, float ease) {
    // Area under the smooth rise up to u; a complete rise covers ease / 2.
    const auto head = [ease](float u) {
        const float x = Mathf::Clamp01(u / ease);
        return ease * (x * x * x - x * x * x * x / 2);
    };
    // Two ramps of ease / 2 each and a flat stretch of 1 - 2 ease. With ease = 0.2 the total is
    // 0.8, and t = 0.5 gives (0.1 + 0.3) / 0.8 = 0.5.
    const float total = 1 - ease;
    // With t held to 0 ... 1, an ease of 0 takes neither ramp branch, so head never divides by it.
    t = Mathf::Clamp01(t);
    if (t < ease) return head(t) / total;
    // The fall mirrors the rise, so the area still to come is measured back from the end and
    // subtracted.
    if (t > 1 - ease) return (total - head(1 - t)) / total;
    return (ease / 2 + (t - ease)) / total;
}

// Heading 0 points along +z and grows towards +x; a positive slope points downwards. Slope 0 and
// heading 90 give (1, 0, 0).
Vector3 DirectionOf(float headingDegrees, float slopeDegrees) {
    const float h = headingDegrees * Mathf::Deg2Rad;
    const float s = slopeDegrees * Mathf::Deg2Rad;
    return {Mathf::Sin(h) * Mathf::Cos(s), -Mathf::Sin(s), Mathf::Cos(h) * Mathf::Cos(s)};
}
// The up vector at right angles to DirectionOf for the same angles, before any roll; at slope 0 it
// is the world's up.
Vector3 UpOf(float headingDegrees, float slopeDegrees) {
    const float h = headingDegrees * Mathf::Deg2Rad;
    const float s = slopeDegrees * Mathf::Deg2Rad;
    return {Mathf::Sin(h) * Mathf::Sin(s), Mathf::Cos(s), Mathf::Cos(h) * Mathf::Sin(s)};
}

Frame FrameAt(const Profile& profile, float along, const Vector3& position) {
    const float heading = profile.Heading(along);
    const float slope = profile.Slope(along);
    const Vector3 forward = DirectionOf(heading, slope);
    // Rolling about the forward axis tilts the surface without changing where the path goes.
    const Vector3 up = Quaternion::AngleAxis(profile.Roll(along), forward) * UpOf(heading, slope);
    return {position, forward, up};
}

// Frames at `steps` + 1 evenly spaced distances from 0 to length, positions integrated finely.
std::vector<Frame> SampleSpine(const Profile& profile, float length, int steps) {
    constexpr int substeps = 16;
    const float spacing = length / static_cast<float>(steps);
    std::vector<Frame> frames;
    Vector3 position;
    for (int r = 0; r <= steps; ++r) {
        const float along = spacing * static_cast<float>(r);
        // The frame is stored before the position advances, so frame 0 sits at the origin and
        // frame r at r times the spacing.
        frames.push_back(FrameAt(profile, along, position));
        for (int k = 0; k < substeps; ++k) {
            // Each substep uses the direction at its middle, which follows a bend much more
            // closely than the direction at its start would.
            const float mid = along + spacing * (static_cast<float>(k) + 0.5f) / substeps;
            position += DirectionOf(profile.Heading(mid), profile.Slope(mid)) * (spacing / substeps);
        }
    }
    return frames;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

Profile ProfileOf(const SlidePieceRecipe& recipe) {
    const float length = recipe.Length;
    const float base = SlidePieceBuilder::JunctionSlopeDegrees;
    // For a right turn (positive Turn) this is -1, so a positive Bank leans the slide's up into
    // the turn.
    const float side = -Sign(recipe.Turn);  // a positive roll tilts the slide's up to the left
    Profile p;
    switch (recipe.Shape) {
        case PieceShape::Straight:
            break;
        // Ramp is flat at both ends, so the piece enters and leaves without turning and joins its
        // neighbours smoothly. Bell is proportional to Ramp's rate, so the bank is strongest where
        // the turn is tightest and gone at the ends.
        case PieceShape::Curve:
            p.Heading = [=](float s) { return recipe.Turn * Ramp(s / length); };
            p.Roll = [=](float s) { return side * recipe.Bank * Bell(s / length); };
            break;
        // The heading swings out to Turn at the middle and returns to 0. Its rate of change
        // follows the same sine as the roll, so the bank changes sides exactly where the turning
        // does.
        case PieceShape::SBend:
            p.Heading = [=](float s) { return recipe.Turn * Bell(s / length); };
            p.Roll = [=](float s) { return side * recipe.Bank * Mathf::Sin(2 * Mathf::PI * s / length); };
            break;
        // Plateau is the turning rate and PlateauIntegral the heading it adds up to, so bank and
        // turn hold steady together between the eased ends. Slope is the absolute angle of the
        // steady part here, whereas Drop adds it to the junction slope and RunOut subtracts it.
        case PieceShape::Helix:
            p.Heading = [=](float s) { return recipe.Turn * PlateauIntegral(s / length, recipe.Ease); };
            p.Roll = [=](float s) { return side * recipe.Bank * Plateau(s / length, recipe.Ease); };
            p.Slope = [=](float s) { return base + (recipe.Slope - base) * Plateau(s / length, recipe.Ease); };
            break;
        case PieceShape::Drop:
            p.Slope = [=](float s) { return base + recipe.Slope * Bell(s / length); };
            break;
        case PieceShape::RunOut:
            p.Slope = [=](float s) { return base - recipe.Slope * Bell(s / length); };
            break;
        // Levels out to slope 0, so the exit is flat instead of at the junction slope.
        case PieceShape::Finish:
            p.Slope = [=](float s) { return base * (1 - Ramp(s / length)); };
            break;
        // The gap sits in the middle: length 100 with a gap of 20 is airborne from 40 to 60. The
        // slope climbs to -KickSlope, swings linearly to LandSlope over the gap and eases back,
        // each part beginning at the angle where the previous one ends. Length must exceed Gap, or
        // the two ramps have no run.
        case PieceShape::Jump: {
            const float takeOff = (length - recipe.Gap) / 2;
            const float landing = takeOff + recipe.Gap;
            p.Slope = [=](float s) {
                if (s < takeOff) return base + (-recipe.KickSlope - base) * Ramp(s / takeOff);
                if (s <= landing) return -recipe.KickSlope + (recipe.LandSlope + recipe.KickSlope) * (s - takeOff) / recipe.Gap;
                return recipe.LandSlope + (base - recipe.LandSlope) * Ramp((s - landing) / (length - landing));
            };
            break;
        }
        // The first quarter is a level platform. Beyond it the bell forms the steep chute while
        // the ramp brings in the junction slope: halfway down, the angle is Slope + base / 2, and
        // at the end it is base.
        case PieceShape::Start: {
            const float platform = length * 0.25f;
            p.Slope = [=](float s) {
                if (s <= platform) return 0.0f;
                const float u = (s - platform) / (length - platform);
                return recipe.Slope * Bell(u) + base * Ramp(u);
            };
            break;
        }
    }
    return p;
}

// The entrance drop: from the end of the chute the path falls ever more steeply, and its last
// marker turns onto the slide at the junction slope.
std::vector<Frame> EntranceDrop(const Frame& lip, int markers) {
    constexpr float steepest = 45.0f;
    const float base = SlidePieceBuilder::JunctionSlopeDegrees;
    std::vector<Frame> drop;
    Vector3 position = lip.Position;
    for (int j = 1; j <= markers; ++j) {
        // The position advances along the slope at the middle of each step: with 4 markers, at
        // 1/8, 3/8, 5/8 and 7/8 of the way from base to steepest. The marker's own orientation
        // uses the slope at the step's end.
        const float mid = base + (steepest - base) * (static_cast<float>(j) - 0.5f) / static_cast<float>(markers);
        position += DirectionOf(0, mid) * SlidePieceBuilder::EntranceStep;
        const float slope = j == markers ? base : base + (steepest - base) * static_cast<float>(j) / static_cast<float>(markers);
        drop.push_back({position, DirectionOf(0, slope), UpOf(0, slope)});
    }
    return drop;
}

void ToLocal(std::vector<Frame>& frames, const Frame& origin) {
    // This rotation takes the origin's forward to +z and its up to +y, so a piece starts at zero
    // facing along its own z axis.
    const Quaternion inverse = Quaternion::Inverse(Quaternion::LookRotation(origin.Forward, origin.Up));
    const Vector3 start = origin.Position;
    for (Frame& f : frames) {
        f.Position = inverse * (f.Position - start);
        f.Forward = (inverse * f.Forward).Normalized();
        f.Up = (inverse * f.Up).Normalized();
    }
}

void AppendRing(MeshData& mesh, const Frame& f, bool isCenterLine, float along) {
    // Right is derived first and up is rebuilt from it, so the ring's axes stay at right angles
    // despite rounding in the frame.
    const Vector3 right = Vector3::Cross(f.Up, f.Forward).Normalized();
    const Vector3 up = Vector3::Cross(f.Forward, right).Normalized();
    SlideCrossSection::AppendRing(mesh, f.Position, right, up, isCenterLine, along);
}

}  // namespace

SlidePieceGeometry SlidePieceBuilder::Build(const SlidePieceRecipe& recipe) {
    const bool isStart = recipe.Shape == PieceShape::Start;
    // A start piece is sized by its node count, and n nodes span n - 1 steps. Other shapes take
    // the whole number of steps nearest to the target spacing, and the lower bounds keep short
    // pieces from dividing by zero.
    const int steps = isStart ? Mathf::Max(recipe.StartNodes - 1, 1)
                              : Mathf::Max(Mathf::RoundToInt(recipe.Length / TargetRingSpacing), 2);
    const Profile profile = ProfileOf(recipe);
    std::vector<Frame> spine = SampleSpine(profile, recipe.Length, steps);
    std::vector<Frame> entrance = isStart ? EntranceDrop(spine.back(), recipe.EntranceMarkers) : std::vector<Frame>{};
    // A copy, not a reference: the first ToLocal call overwrites spine.front(), and the entrance
    // still needs the original frame.
    const Frame origin = spine.front();
    ToLocal(spine, origin);
    ToLocal(entrance, origin);

    SlidePieceGeometry piece;
    // The spacing is worked out again from the rounded step count so that the last ring lands
    // exactly on the piece's end.
    piece.RingSpacing = recipe.Length / static_cast<float>(steps);
    piece.CenterLineRings = steps + 1;
    const float d = piece.RingSpacing;

    const Frame& first = spine.front();
    const Frame& last = spine.back();
    // The anchor sits one spacing before the start, hence the distance of -d.
    AppendRing(piece.Mesh, {first.Position - first.Forward * d, first.Forward, first.Up}, false, -d);
    for (int r = 0; r <= steps; ++r) AppendRing(piece.Mesh, spine[static_cast<size_t>(r)], true, d * static_cast<float>(r));
    AppendRing(piece.Mesh, {last.Position + last.Forward * d, last.Forward, last.Up}, false, recipe.Length + d);

    // These defaults match no band, so other shapes are joined from end to end.
    int gapFrom = steps + 1;
    int gapTo = -1;
    if (recipe.Shape == PieceShape::Jump) {
        const float takeOff = (recipe.Length - recipe.Gap) / 2;
        // The gap's edges snap to the nearest rings. With length 100, gap 20 and spacing 2, the
        // edges are rings 20 and 30 and the airborne nodes are 21 to 29.
        gapFrom = Mathf::RoundToInt(takeOff / d);
        gapTo = Mathf::RoundToInt((takeOff + recipe.Gap) / d);
        piece.FirstAirborneNode = gapFrom + 1;
        piece.LastAirborneNode = gapTo - 1;
    }
    // Mesh ring r + 1 holds centre-line ring r; the anchors at either end stay unjoined.
    for (int r = 0; r < steps; ++r) {
        // Leaves out the bands inside the gap while the rings at its edges stay joined to the
        // slide. The airborne rings keep their vertices, so the centre line continues across the
        // gap without a surface.
        if (r >= gapFrom && r + 1 <= gapTo) continue;
        SlideCrossSection::ConnectRings(piece.Mesh, r + 1, r + 2);
    }
    for (const Frame& f : entrance) piece.Entrance.push_back({f.Position, f.Forward, f.Up});
    return piece;
}
