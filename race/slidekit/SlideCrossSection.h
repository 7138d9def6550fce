// race/slidekit/SlideCrossSection.h — the shape of the slide across its width: the ellipse path
// movement places racers on, and the ring of vertices every slide piece is built from, so that
// the drawn surface and the racers agree.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct MeshData;

struct SlideCrossSection {
    // Height and width of the unit ellipse a racer's horizontal position is mapped onto.
    static constexpr float SlideHeight = 2.15f;
    static constexpr float SlideWidght = 2.78f;

    // A racer's extra lift along the slide normal that puts it on the surface: path movement
    // lifts the path point SlideHeight above the centre line and then drops the racer
    // SlideHeight^2 (2 x SlideHeight x the ellipse's half-height) below that at h = 0, so
    // this lift brings the racer's contact point back onto the centre line. Racer templates
    // set their Movement's yOffset to it; their origin is the tube's underside.
    static constexpr float RacerYOffset = SlideHeight * SlideHeight - SlideHeight;

    // The drawn surface: an ellipse through the centre line with these half-axes (world
    // units), its centre HalfDepth above the centre line.
    static constexpr float HalfWidth = SlideHeight * SlideWidght;
    static constexpr float HalfDepth = SlideHeight * SlideHeight;

    // The lower crossing of the vertical chord at x = a * horizontal with the unit ellipse
    // (a = SlideWidght / 2, b = SlideHeight / 2): (a h, -b sqrt(1 - h^2)) for |h| <= 1.
    // Beyond the edges (|h| > 1) the chord misses the ellipse; the answer is then the chord's
    // middle (a h, 0) rather than a point with no value.
    static Vector2 FindEllipseSegmentIntersections(float horizontal);

    // The surface point for a horizontal position (clamped to -1 ... 1), as (along the slide's
    // right, along its up) from the centre-line node: where a racer's contact point sits.
    static Vector2 SurfacePoint(float horizontal);

    // The surface point at an angle (degrees) round the ellipse from the bottom, positive to
    // the right; 90 is the edge (h = 1), beyond it the lips rise.
    static Vector2 SurfaceAt(float degrees);
    // The inward surface normal there (unit, in the same plane).
    static Vector2 InwardNormalAt(float degrees);

    // Ring layout shared by every piece mesh: 18 vertices of the outer shell (from the right
    // lip round the bottom to the left lip), then 29 of the inner surface (left lip, bottom,
    // right lip). The inner surface's bottom vertex is the centre-line vertex.
    static constexpr int RingVertexCount = 47;
    static constexpr int OuterVertexCount = 18;
    static constexpr int InnerSideSteps = 14;  // inner vertices on each side of the bottom
    static constexpr int CenterVertex = OuterVertexCount + InnerSideSteps;  // 32
    static constexpr float InnerStepDegrees = 7.5f;  // 12 steps to the edge, 2 more for the lip
    static constexpr float LipDegrees = InnerStepDegrees * InnerSideSteps;  // 105
    static constexpr float ShellThickness = 0.4f;

    // The texture coordinate marking centre-line vertices.
    static constexpr Vector2 CenterUV{0.438143f, 0.5043594f};

    // Appends one ring placed at `node` with the frame (right, up). Centre-line rings mark
    // their bottom vertex with CenterUV; anchor rings (which only tell the building tool where
    // a piece starts and ends) do not. `along` is the distance along the piece, for the water.
    static void AppendRing(MeshData& mesh, const Vector3& node, const Vector3& right, const Vector3& up,
                           bool isCenterLine, float along);
    // Joins two rings already in the mesh with a band of triangles (water inside, shell outside).
    static void ConnectRings(MeshData& mesh, int fromRing, int toRing);
};
