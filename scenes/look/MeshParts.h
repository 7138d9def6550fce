// scenes/look/MeshParts.h — assembles one mesh from placed shapes, each into a chosen sub-mesh (so a
// racer's body draws its shorts and its skin with two materials from one mesh). The shapes are
// drawn opaque, so the finished mesh leaves out every triangle lying wholly inside one of its
// ellipsoids (a capsule's end ball inside the next limb, a neck inside the torso): they could
// never be seen, yet software GL would transform and set up each of them every frame. Built with
// an error budget, each round shape takes only as many segments as keep its faces within the
// budget of its true surface: a coarser level of detail of the same mesh, for racers far away.
// Used when the game's shared meshes are first built, never per frame.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Mesh;

class MeshParts {
public:
    // `budget` 0: every round shape at its full number of segments. Above 0: each takes the
    // fewest segments (never more than the full number) whose faces stay within `budget` units
    // of the true surface.
    explicit MeshParts(int subMeshCount, float budget = 0)
        : subMeshes(static_cast<size_t>(subMeshCount)), budget(budget) {}

    // Copies the source's triangles into `subMesh`, scaled, then turned, then moved. Scales
    // must be positive (the winding is kept).
    MeshParts& Add(int subMesh, const Mesh& source, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                   Vector3 scale = Vector3::One());
    // A sphere of `radii` (x, y, z) at `centre`; a closed solid that hides what lies inside it.
    MeshParts& Ellipsoid(int subMesh, Vector3 centre, Vector3 radii, Quaternion rotation = Quaternion::Identity());
    // A limb: a round-ended tube of `radius` from a to b.
    MeshParts& Capsule(int subMesh, Vector3 a, Vector3 b, float radius);
    // A ring about the local y axis (the tube's shape), at its full number of segments around
    // the axis and around the tube.
    MeshParts& Torus(int subMesh, float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                     Vector3 position, Quaternion rotation = Quaternion::Identity());
    // A cone of radius 1 and height 1 on the local y axis, scaled, turned and moved.
    MeshParts& Cone(int subMesh, int segments, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                    Vector3 scale = Vector3::One());
    // A solid of revolution: the profile (x = distance from the axis, y = height, listed bottom
    // to top) turned about the local y axis. A point listed twice makes a sharp edge there.
    MeshParts& Lathe(int subMesh, std::span<const Vector2> profile, Vector3 position,
                     Quaternion rotation = Quaternion::Identity(), Vector3 scale = Vector3::One(), int segments = 14);

    // The mesh, without the triangles hidden inside an ellipsoid and the vertices only they used.
    std::shared_ptr<Mesh> Finish(std::string name) const;
    // How far the surface may lie from the same parts built at their full numbers of segments:
    // 0 when every shape has them.
    float Deviation() const { return deviation; }

private:
    // The number of segments for a round shape of `radius` whose face sag is `sag(n)` units per
    // unit of radius at n segments: `full` without a budget, else the fewest from `least` up
    // that keep within it; the sag taken is added to the deviation when below the full number.
    template <class Sag>
    int Segments(int full, int least, float radius, Sag sag);

    // The vertices [first, end) of one ellipsoid and where its triangles are in its sub-mesh.
    struct Solid {
        uint32_t first, end;
        size_t subMesh, firstIndex, endIndex;
    };

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes;
    std::vector<Solid> solids;
    float budget = 0;
    float deviation = 0;
};
