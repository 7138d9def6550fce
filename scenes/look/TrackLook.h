// scenes/look/TrackLook.h — how a track scene is drawn: the slide's water and white shell, the pool
// with its rim and deck, the island with its props and the slide's pillars, the sea to the
// horizon, the finish arch, and the sky, sun and light of the track's theme. Materials and
// meshes are made once and shared by every load of a track scene.
#pragma once

#include "engine/math/Vector2.h"
#include "scenes/look/SceneryBuilder.h"

#include <memory>
#include <string>
#include <vector>

class GameObject;
class Material;
class Mesh;
class Transform;
struct MeshData;
struct SlideLook;
struct TrackLookTheme;

class TrackLook {
public:
    // A slide piece as drawn: the water surface (sub-mesh 0) and the shell (sub-mesh 1), the
    // flowing-water coordinates as the main UV set, and vertex colours that shade the water from
    // the middle up the walls to the white rims and band the shell below the rims. Jump kickers
    // take the jump colours. The colours are the track theme's slide look.
    static std::shared_ptr<Mesh> PieceMesh(const MeshData& data, const std::string& name, bool isJump, const SlideLook& look);
    // The materials of a piece's two sub-meshes; `material` names the water ("SlideWater",
    // or "SlideJump" for the kickers of jumps), tinted by the theme.
    static std::vector<std::shared_ptr<Material>> PieceMaterials(const std::string& material, const TrackLookTheme& theme);
    // Texture rollers that make the slide's, the pool's and the sea's water flow, on `object`.
    static void AddWaterFlow(GameObject& object, const TrackLookTheme& theme);
    // The pool under `pool` (the finish area's object, its origin on the water under the slide's
    // end, +z away from the slide): water `size` across and along, its tiled rim and a deck.
    static void AddPool(Transform& pool, Vector2 size, const TrackLookTheme& theme);
    // The merged scenery chunks and the sea around the island.
    static void AddLandscape(Transform& parent, const SceneryBuilder::Result& scenery, const TrackLookTheme& theme);
    // The arch over the slide's end, under the finish line's object (its frame: forward back up
    // the slide, up along the last node's normal).
    static void AddFinishArch(Transform& finishLine);
    // The theme's sky, ambient light and fog colour, and its sun as a light under `parent`.
    static void ApplyAtmosphere(Transform& parent, const TrackLookTheme& theme);
};
