// scenes/TrackLook.h — how a track scene is drawn: the slide's water and shell, the pool, the
// ground far below and the low-poly scenery props by kind. Materials and prop meshes are made
// once and shared by every track scene.
#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class GameObject;
class Material;
class Mesh;
class Transform;
struct MeshData;

class TrackLook {
public:
    // A slide piece as drawn: the water surface (sub-mesh 0) and the shell (sub-mesh 1), the
    // flowing-water coordinates as the main UV set.
    static std::shared_ptr<Mesh> PieceMesh(const MeshData& data, const std::string& name);
    // The materials of a piece's two sub-meshes; `material` names the water ("SlideWater",
    // or "SlideJump" for the kickers of jumps).
    static std::vector<std::shared_ptr<Material>> PieceMaterials(const std::string& material);
    // The pool's water under `pool` (the finish area's object), `size` across and along.
    static void AddPoolWater(Transform& pool, Vector2 size);
    // A ground plane at height `level` reaching `extent` around `centre` (x, z).
    static void AddGround(Transform& parent, Vector2 centre, float extent, float level);
    // Gives a scenery prop object its look; an unknown kind draws as a rock.
    static void DressProp(GameObject& prop, const std::string& kind);
};
