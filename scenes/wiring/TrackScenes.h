// scenes/wiring/TrackScenes.h — the track scenes, built from the stored tracks (the track builder's
// output in content/tracks), and the track controller of the main scene with its content.
#pragma once

#include "race/slidekit/StoredTrack.h"
#include "scenes/look/SceneryBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameObject;
class Mesh;
class Track;
class TrackController;

// A stored track as loaded once for the run; every load of its scene shares these arrays, the
// pieces' meshes (built from their recipes when the scene is first built) and the scenery.
struct TrackLookTheme;

struct TrackSceneContent {
    StoredTrack Stored;
    std::shared_ptr<const std::vector<PathNode>> Nodes;
    std::shared_ptr<const std::vector<float>> NodeDistances;

    static std::shared_ptr<const TrackSceneContent> From(StoredTrack stored);
    // The look of this track, from content/world.json.
    const TrackLookTheme& Theme() const;
    // A piece's mesh in squares of its ground plane, so the part of a long piece behind the
    // camera is left out of the frame; built on first use.
    const std::vector<std::shared_ptr<Mesh>>& PieceMeshes(size_t piece) const;
    // The island, its props and the slide's pillars, merged; built on first use.
    const SceneryBuilder::Result& Scenery() const;

private:
    mutable std::vector<std::vector<std::shared_ptr<Mesh>>> pieceMeshes;
    mutable std::optional<SceneryBuilder::Result> scenery;
};

// Loads a shipped track's stored form (tracks/kk.track.json); null, after logging one line
// naming the file and the fault, when it is missing or faulty.
std::shared_ptr<const TrackSceneContent> LoadStoredTrack(int trackNumber);

// Loads the world's look and effects, the track controller's content and every stored track it
// lists, and registers track k (tracks/kk.track.json) at build index 1 + k. False, after logging
// one line naming the file and the field, when some content is missing or faulty.
bool RegisterTrackScenes();

// Adds the track controller, configured from the content RegisterTrackScenes loaded, to an
// object of the main scene. Null (after logging) when that content is not loaded.
TrackController* AddTrackController(GameObject& object);

// Builds a track scene's objects in the scene being built: the track at the root with its
// slide, drawn pieces, boosters, ramps, finish pool, ground and scenery.
Track& BuildTrackScene(const std::shared_ptr<const TrackSceneContent>& content);
