// engine/render/ProceduralMesh.h — shapes the game builds its racers, ramps, pads and
// scenery from. Every mesh has smooth or flat normals as the shape asks, UVs, bounds, and
// front faces that wind clockwise seen from outside. Sizes in world units, centred on the
// origin unless said otherwise.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>

class ProceduralMesh {
public:
    // A width x height rectangle in the xy plane facing -z (toward a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    // A ground rectangle in the xz plane facing +y, split into segments for fog and lighting.
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int segmentsX = 1, int segmentsZ = 1);
    // Six flat faces.
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    // Latitude-longitude sphere; segments around the equator, rings from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    // Along y, from -height/2 to height/2; caps closed when asked.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, bool capped = true);
    // Base circle at y = 0, apex at y = height.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
    // A ring around the y axis: tube radius minorRadius at majorRadius from the axis (the
    // racers' tubes).
    static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 32,
                                       int minorSegments = 16);
    // A ramp: the floor from z = 0 to z = length at y = 0, the slope rising to y = height at
    // the back face z = length; x from -width/2 to width/2. Flat faces.
    static std::shared_ptr<Mesh> Wedge(float width, float height, float length);
    // A flat disc in the xz plane facing +y.
    static std::shared_ptr<Mesh> Disc(float radius, int segments = 32);
    // Sweeps a cross-section along a path (the slide, pipes, ribbons). At each centre the
    // profile's x runs along the frame's right and its y along the frame's up (ups[i],
    // squared to the path's direction). Faces look to the left of the profile's direction
    // of travel. u runs 0..1 across the profile, v is the distance along the path divided
    // by vScale. Needs at least two centres and two profile points, and as many ups as
    // centres; otherwise an empty mesh and an error in the log.
    static std::shared_ptr<Mesh> Sweep(std::span<const Vector3> centres, std::span<const Vector3> ups,
                                       std::span<const Vector2> profile, float vScale = 1);
};
