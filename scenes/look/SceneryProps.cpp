// scenes/look/SceneryProps.cpp — the shapes of the props.
#include "scenes/look/SceneryProps.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "scenes/look/LookMath.h"
#include "scenes/look/LowPolyMesh.h"
#include "scenes/look/WorldLook.h"

#include <vector>

namespace {

using LookMath::Picks;

// Draws props from prisms, boxes, blobs and quads straight into a shared mesh. Append seeds one
// Picks and passes it to the function for the kind, which takes colours and variations from it in
// sequence, so adding or moving a draw changes everything drawn after it for the same seed. Parts
// are laid out in the prop's own space, with its base at the origin, and At combines a part's pose
// with the prop's frame. Frond transforms its corners itself.
Matrix4x4 At(const Matrix4x4& frame, const Vector3& position, const Vector3& scale, const Quaternion& rotation = Quaternion::Identity()) {
    return frame * Matrix4x4::TRS(position, rotation, scale);
}

// A frond: a strip of quads from the crown outward and drooping, seen from above and below.
void Frond(LowPolyMesh& mesh, const Matrix4x4& frame, const Vector3& crown, float heading, float length, float droop, Color color) {
    // Turns the whole frond about the vertical, so the curve below can be written as if it always
    // grew along +z.
    const Quaternion turn = Quaternion::AngleAxis(heading, Vector3::Up());
    const int steps = 2;
    Vector3 previous = crown;
    float previousHalf = 0.15f;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // Rises at first, then the squared term pulls it down. With droop 2 and length 4 the
        // middle is 0.2 below the crown at 2 units out, and the end 1.4 below at 4.
        const Vector3 local = crown + turn * Vector3{0, 0.6f * t - droop * t * t, length * t};
        // Half the width at this step: about 0.95 in the middle and 0.49 at the end, against 0.15
        // at the crown.
        const float half = 0.9f * Mathf::Sin(t * Mathf::PI * 0.85f) + 0.08f;
        const Vector3 side = turn * Vector3::Right();
        const Vector3 a = frame.MultiplyPoint3x4(previous - side * previousHalf);
        const Vector3 b = frame.MultiplyPoint3x4(local - side * half);
        const Vector3 c = frame.MultiplyPoint3x4(local + side * half);
        const Vector3 d = frame.MultiplyPoint3x4(previous + side * previousHalf);
        const Color shade = Color::Lerp(color, color * Color(0.8f, 0.85f, 0.8f, 1), t);
        mesh.Quad(a, b, c, d, shade);
        // The same corners in reverse order, so this face points the other way; darker, as the
        // underside.
        mesh.Quad(a, d, c, b, shade * Color(0.75f, 0.75f, 0.75f, 1));
        // The next quad starts on the edge this one ended on, which keeps the strip free of gaps.
        previous = local;
        previousHalf = half;
    }
}

void Palm(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color bark = p.From(theme.Bark);
    const Color leaf = p.From(theme.Leaves);
    const float lean = p.Range(-12, 12);
    // A trunk of a few rings that leans more the higher it gets.
    Vector3 base = Vector3::Zero();
    const int rings = 3;
    const float ringHeight = 3.05f;
    for (int i = 0; i < rings; ++i) {
        // The tilt grows by a third of the lean with each ring: a lean of 12 gives 0, 4 and 8
        // degrees about x, and half that about z.
        const Quaternion tilt = Quaternion::Euler(lean * static_cast<float>(i) / rings, 0, lean * 0.5f * static_cast<float>(i) / rings);
        const float radius = 0.42f - 0.05f * static_cast<float>(i);
        const Color ring = i % 2 ? bark : bark * Color(0.85f, 0.85f, 0.85f, 1);
        // Made 0.05 longer than the step to the next ring, so the rings overlap where the tilt
        // changes.
        mesh.Prism(At(frame, base, Vector3::One(), tilt), radius, radius - 0.04f, ringHeight + 0.05f, 5, ring);
        // Follows the tilted ring to its top. After the loop base is the crown, where the fronds
        // are attached.
        base = base + tilt * Vector3{0, ringHeight, 0};
    }
    const int fronds = 6;
    const float start = p.Range(0, 360);
    for (int i = 0; i < fronds; ++i) {
        // Sixty degrees apart from a random start, each shifted by up to 10, so neighbours stay
        // between 40 and 80 degrees apart.
        Frond(mesh, frame, base, start + 360.0f * static_cast<float>(i) / fronds + p.Range(-10, 10), p.Range(3.6f, 4.6f), p.Range(1.6f, 2.6f), leaf);
    }
}

void Tree(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color leaf = p.From(theme.Leaves);
    mesh.Prism(At(frame, Vector3::Zero(), Vector3::One()), 0.45f, 0.35f, 2.6f, 5, p.From(theme.Bark));
    // PineShare is the theme's share of pines: at 0.25 about one tree in four takes this branch.
    if (p.Value() < theme.PineShare) {
        // A pine: three stacked cones.
        for (int i = 0; i < 3; ++i) {
            const float k = static_cast<float>(i);
            // The cones start at 2, 4.1 and 6.2 and end at 5.6, 7.2 and 8.8, so each begins below
            // the tip of the one under it, and the lowest hides the trunk's top at 2.6. They
            // narrow from 2.9 to 1.4.
            mesh.Prism(At(frame, {0, 2 + k * 2.1f, 0}, Vector3::One(), Quaternion::AngleAxis(k * 25, Vector3::Up())), 2.9f - k * 0.75f, 0, 3.6f - k * 0.5f, 7,
                       Color::Lerp(leaf, Color::White(), k * 0.06f), true);
        }
    } else {
        // A broadleaf: a cluster of lumpy crowns.
        const uint32_t s = static_cast<uint32_t>(p.Value() * 1e6f);
        mesh.Blob(At(frame, {0, 4.6f, 0}, {2.6f, 2.3f, 2.6f}), 7, 4, 0.18f, s, leaf);
        // A smaller, darker crown to one side; s + 1 gives it a different shape from the main one.
        mesh.Blob(At(frame, {1.3f, 3.8f, 0.6f}, {1.6f, 1.4f, 1.6f}), 5, 3, 0.2f, s + 1, leaf * Color(0.9f, 0.95f, 0.9f, 1));
    }
}

void Rock(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color rock = p.From(theme.Rocks);
    const uint32_t s = static_cast<uint32_t>(p.Value() * 1e6f);
    mesh.Blob(At(frame, {0, 0.5f, 0}, {2.4f, 1.6f, 2.0f}), 6, 3, 0.28f, s, rock);
    // A smaller second stone on about six rocks in ten. The test is this function's last draw, so
    // changing the share leaves the main stone as it was.
    if (p.Value() < 0.6f) mesh.Blob(At(frame, {1.9f, 0.3f, 0.9f}, {1.1f, 0.8f, 1.0f}), 5, 3, 0.3f, s + 1, rock * Color(0.9f, 0.9f, 0.9f, 1));
}

void Bush(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color leaf = p.From(theme.Leaves);
    const uint32_t s = static_cast<uint32_t>(p.Value() * 1e6f);
    mesh.Blob(At(frame, {0, 0.8f, 0}, {1.7f, 1.2f, 1.7f}), 6, 3, 0.2f, s, leaf);
    // About half the bushes get a second clump, again decided by the last draw.
    if (p.Value() < 0.5f) mesh.Blob(At(frame, {1.2f, 0.6f, 0.4f}, {1.1f, 0.9f, 1.1f}), 5, 3, 0.2f, s + 1, leaf * Color(0.9f, 0.95f, 0.9f, 1));
}

void Hut(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color wall = p.From(theme.Walls);
    const Color roof = p.From(theme.Roofs);
    // Centred at half its height, so the walls run from 0 to 3.2, where the roof begins, and the
    // front face is at z = -2.2.
    mesh.Box(At(frame, {0, 1.6f, 0}, {5, 3.2f, 4.4f}), wall);
    // The door reaches from z = -2.27 to -2.17, a little in front of the wall and slightly sunk
    // into it, so the two surfaces never coincide and flicker. The window uses the same depth.
    mesh.Box(At(frame, {0, 1.05f, -2.22f}, {1.2f, 2.1f, 0.1f}), wall * Color(0.45f, 0.35f, 0.3f, 1));
    mesh.Box(At(frame, {1.5f, 1.9f, -2.22f}, {0.9f, 0.8f, 0.1f}), Color(0.35f, 0.55f, 0.75f, 1));
    // A four-sided roof turned to the walls, overhanging them.
    mesh.Prism(At(frame, {0, 3.2f, 0}, {1, 1, 0.9f}, Quaternion::AngleAxis(45, Vector3::Up())), 4.3f, 0, 2.6f, 4, roof, true);
}

void Tower(LowPolyMesh& mesh, const Matrix4x4& frame, const TrackLookTheme& theme, Picks& p) {
    const Color band = p.From(theme.Roofs);
    const Color white(0.97f, 0.97f, 0.95f, 1);
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        const float k = static_cast<float>(i);
        // Each band is 3.45 high but the next starts 3.4 up, a slight overlap. Its top radius
        // equals the next one's bottom radius, for example 1.85 between the first two, so the wall
        // tapers without steps.
        mesh.Prism(At(frame, {0, k * 3.4f, 0}, Vector3::One()), 2.0f - k * 0.15f, 1.85f - k * 0.15f, 3.45f, 8, i % 2 ? band : white);
    }
    // The wall ends at 13.65 with radius 1.4, so this disc at 13.6 covers the top and juts out.
    // The lamp room stands on it at 14 and the roof on that at 15.6.
    mesh.Prism(At(frame, {0, 13.6f, 0}, Vector3::One()), 2.0f, 2.0f, 0.4f, 8, white, true);
    mesh.Prism(At(frame, {0, 14.0f, 0}, Vector3::One()), 1.0f, 1.0f, 1.6f, 8, Color(1, 0.9f, 0.45f, 1));
    mesh.Prism(At(frame, {0, 15.6f, 0}, Vector3::One()), 1.4f, 0, 1.6f, 8, band, true);
}

}  // namespace

void SceneryProps::Append(LowPolyMesh& mesh, std::string_view kind, const Matrix4x4& frame, const TrackLookTheme& theme,
                          uint32_t seed) {
    // One generator per call, so a prop's look does not depend on what was appended before it.
    Picks picks(seed);
    if (kind == "Palm") Palm(mesh, frame, theme, picks);
    else if (kind == "Tree") Tree(mesh, frame, theme, picks);
    else if (kind == "Bush") Bush(mesh, frame, theme, picks);
    else if (kind == "Hut") Hut(mesh, frame, theme, picks);
    else if (kind == "Tower") Tower(mesh, frame, theme, picks);
    else Rock(mesh, frame, theme, picks);
}
