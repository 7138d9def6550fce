// scenes/TrackScenes.cpp — assembling track scenes from stored tracks.
#include "scenes/TrackScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Resources.h"
#include "flow/GameController.h"
#include "race/Slide.h"
#include "race/SlideElement.h"
#include "race/SlideEndArea.h"
#include "engine/render/MeshRenderer.h"
#include "race/slidekit/SceneryLayout.h"
#include "race/slidekit/SlidePieceBuilder.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "race/TrackEnvironment.h"
#include "scenes/TrackLook.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Turns stored tracks into registered scenes. RegisterTrackScenes loads the controller settings,
// reads one JSON file for each listed build index and registers a builder that holds the parsed
// TrackSceneContent. BuildTrackScene runs from that builder and creates the objects afresh, while
// nodes, distances and piece meshes come from the shared content. The settings stay in the
// optional behind LoadedSettings, which AddTrackController reads, so RegisterTrackScenes has to
// run before it.
std::optional<TrackControllerSettings>& LoadedSettings() {
    static std::optional<TrackControllerSettings> settings;
    return settings;
}

// Track 3 is read from "tracks/03.track.json". A file that cannot be loaded or parsed is logged
// and gives null, which makes RegisterTrackScenes stop.
std::shared_ptr<const TrackSceneContent> LoadStoredTrack(int trackNumber) {
    const std::string name = fmt::format("tracks/{:02}.track.json", trackNumber);
    ResourceResult<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        Log::Error(json.Error);
        return nullptr;
    }
    std::string error;
    std::optional<StoredTrack> stored = StoredTrack::FromJson(*json.Value, error);
    if (!stored) {
        Log::Error("{}: {}", Resources::PathOf(name).string(), error);
        return nullptr;
    }
    return TrackSceneContent::From(std::move(*stored));
}

// Places each piece in the slide's local space and returns the renderers in piece order, for
// Slide::SetAllSlideMeshes. The meshes belong to the content, so building the scene again reuses
// them.
std::vector<Ref<MeshRenderer>> AddPieces(Transform& slide, const TrackSceneContent& content) {
    std::vector<Ref<MeshRenderer>> drawn;
    GameObject* pieces = GameObject::Create("Pieces", &slide);
    for (size_t i = 0; i < content.Stored.Pieces.size(); ++i) {
        const StoredPiece& p = content.Stored.Pieces[i];
        GameObject* piece = GameObject::Create(fmt::format("{:02} {}", i, p.Spec.Name), &pieces->GetTransform());
        piece->GetTransform().SetLocalPositionAndRotation(p.Position, p.Rotation);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->SetMesh(content.PieceMesh(i));
        renderer->SetMaterials(TrackLook::PieceMaterials(p.Material));
        drawn.emplace_back(renderer);
    }
    return drawn;
}

void AddElements(Transform& slide, const std::vector<SlideElementPlacement>& placements, SlideElementKind kind) {
    // Any kind other than SpeedBooster is named as a ramp, so a third kind would need its own name
    // here.
    const char* name = kind == SlideElementKind::SpeedBooster ? "SpeedBooster" : "WaterRamp";
    for (size_t i = 0; i < placements.size(); ++i) {
        GameObject* object = GameObject::Create(fmt::format("{} {:02}", name, i + 1), &slide);
        auto* element = object->AddComponent<SlideElement>();
        // No position is set on the object here. The node and horizontal value are all the
        // placement it gets, so Configure comes before ValidatePositionAndRotation.
        element->Configure(kind, placements[i].Node, placements[i].Horizontal);
        element->ValidatePositionAndRotation();
    }
}

std::vector<Ref<Transform>> AddMarkers(Transform& pool, const char* side, const std::vector<Vector3>& spots) {
    std::vector<Ref<Transform>> markers;
    for (size_t i = 0; i < spots.size(); ++i) {
        GameObject* marker = GameObject::Create(fmt::format("{} {}", side, i + 1), &pool);
        // The spots are world positions although the markers are children of the pool.
        // AddFinishPool therefore poses the pool first; moving it afterwards would carry the
        // markers away from their spots.
        marker->GetTransform().SetPosition(spots[i]);
        markers.emplace_back(&marker->GetTransform());
    }
    return markers;
}

SlideEndArea& AddFinishPool(Transform& root, const StoredFinishPool& stored) {
    GameObject* pool = GameObject::Create("SlideEndArea", &root);
    pool->GetTransform().SetPositionAndRotation(stored.Position, stored.Rotation);
    auto* area = pool->AddComponent<SlideEndArea>();
    Transform& t = pool->GetTransform();
    area->SetMarkers(AddMarkers(t, "Left", stored.Left), AddMarkers(t, "Center", stored.Center), AddMarkers(t, "Right", stored.Right));
    TrackLook::AddPoolWater(t, stored.Size);
    return *area;
}

// The props and the ground they stand on, reaching well past the slide on every side.
void AddScenery(Transform& root, const StoredTrack& stored) {
    GameObject* scenery = GameObject::Create("Scenery", &root);
    for (size_t i = 0; i < stored.Scenery.size(); ++i) {
        const SceneryProp& p = stored.Scenery[i];
        GameObject* prop = GameObject::Create(fmt::format("{} {:03}", p.Kind, i + 1), &scenery->GetTransform());
        prop->GetTransform().SetPositionAndRotation(p.Position, Quaternion::AngleAxis(p.Yaw, Vector3::Up()));
        prop->GetTransform().SetLocalScale(Vector3::One() * p.Scale);
        TrackLook::DressProp(*prop, p.Kind);
    }
    // The bounds start inside out, so the first node replaces both corners. The y of these vectors
    // holds world z.
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const PathNode& n : stored.Nodes) {
        low = Vector2::Min(low, {n.Position().x, n.Position().z});
        high = Vector2::Max(high, {n.Position().x, n.Position().z});
    }
    // Half the longer side plus a margin of 600. Nodes spanning x -100 to 300 and z 0 to 1000 have
    // sides 400 and 1000, so the extent is 500 + 600 = 1100 around the centre (100, 500).
    const float extent = Mathf::Max(high.x - low.x, high.y - low.y) / 2 + 600;
    TrackLook::AddGround(root, (low + high) / 2, extent, SceneryLayout::GroundLevel(stored.Nodes, stored.FinishPool));
}

}  // namespace

// Copies the nodes and distances into shared vectors and sizes the mesh cache while `stored` is
// still whole. The move into Stored has to stay last, as it empties those vectors.
std::shared_ptr<const TrackSceneContent> TrackSceneContent::From(StoredTrack stored) {
    auto content = std::make_shared<TrackSceneContent>();
    content->Nodes = std::make_shared<const std::vector<PathNode>>(stored.Nodes);
    content->NodeDistances = std::make_shared<const std::vector<float>>(stored.NodeDistances);
    content->pieceMeshes.resize(stored.Pieces.size());
    content->Stored = std::move(stored);
    return content;
}

// Builds the mesh on first request and keeps it in the cache, even though the method is const. The
// index must be below the number of stored pieces.
const std::shared_ptr<Mesh>& TrackSceneContent::PieceMesh(size_t piece) const {
    std::shared_ptr<Mesh>& mesh = pieceMeshes[piece];
    if (!mesh) {
        const StoredPiece& p = Stored.Pieces[piece];
        const MeshData built = SlidePieceBuilder::Build(p.Spec).Mesh;
        // Mirroring is applied to the built data before the render mesh is made, so the cached
        // mesh already has the right side and needs no mirrored transform.
        mesh = TrackLook::PieceMesh(p.MirrorX ? built.MirroredX() : built, p.Spec.Name);
    }
    return mesh;
}

// The slide gets its nodes and distances before the boosters and ramps are added beneath it, since
// those are placed by node. The returned Track belongs to the scene's root object.
Track& BuildTrackScene(const std::shared_ptr<const TrackSceneContent>& content) {
    const StoredTrack& stored = content->Stored;
    GameObject* root = GameObject::Create("Track");
    auto* track = root->AddComponent<Track>();
    auto* environment = root->AddComponent<TrackEnvironment>();
    environment->FogStart = stored.FogStart;
    environment->FogEnd = stored.FogEnd;

    GameObject* slideObject = GameObject::Create("Slide", &root->GetTransform());
    auto* slide = slideObject->AddComponent<Slide>();
    slide->SetNodes(content->Nodes);
    slide->SetNodeDistances(content->NodeDistances);
    track->SetSlide(slide);
    slide->SetAllSlideMeshes(AddPieces(slideObject->GetTransform(), *content));
    AddElements(slideObject->GetTransform(), stored.SpeedBoosters, SlideElementKind::SpeedBooster);
    AddElements(slideObject->GetTransform(), stored.WaterRamps, SlideElementKind::WaterRamp);

    track->SetSlideEndArea(&AddFinishPool(root->GetTransform(), stored.FinishPool));
    AddScenery(root->GetTransform(), stored);
    return *track;
}

// A failure at one track returns false at once, but scenes registered before it stay registered
// and the loaded settings stay set. A false result should therefore be treated as a failed start.
bool RegisterTrackScenes() {
    std::optional<TrackControllerSettings>& settings = LoadedSettings();
    settings = TrackControllerSettings::Load();
    if (!settings) return false;
    for (const int buildIndex : settings->TrackSceneIndexes) {
        // Track scenes follow the main scene's index: with the main scene at 1, build index 4 is
        // track 3.
        const int trackNumber = buildIndex - GameController::MainSceneIndexOffset;
        std::shared_ptr<const TrackSceneContent> content = LoadStoredTrack(trackNumber);
        if (!content) return false;
        // The builder captures the shared pointer by value, which keeps the content and its cached
        // meshes alive between loads of the scene.
        SceneManager::RegisterScene(buildIndex, content->Stored.Name, [content](Scene&) { BuildTrackScene(content); });
    }
    return true;
}

// Returns null, adding no component, when the settings are not loaded, so the caller has to check
// the result.
TrackController* AddTrackController(GameObject& object) {
    if (!LoadedSettings()) {
        Log::Error("TrackController: its content is not loaded; register the track scenes first");
        return nullptr;
    }
    auto* controller = object.AddComponent<TrackController>();
    controller->Configure(*LoadedSettings());
    return controller;
}
