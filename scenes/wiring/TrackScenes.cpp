// scenes/wiring/TrackScenes.cpp — assembling track scenes from stored tracks.
#include "scenes/wiring/TrackScenes.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshTiles.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameController.h"
#include "race/FinishLineParticles.h"
#include "race/FogHandler.h"
#include "race/Ramp.h"
#include "race/Slide.h"
#include "race/SlideEndArea.h"
#include "race/SpeedBooster.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "race/TrackEnvironment.h"
#include "race/slidekit/SlidePieceBuilder.h"
#include "scenes/look/EffectLibrary.h"
#include "scenes/look/RaceLook.h"
#include "scenes/look/TrackLook.h"
#include "scenes/look/WorldLook.h"
#include "scenes/wiring/GameContent.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Turns stored track files into scenes that load by build index. RegisterTrackScenes comes first:
// it loads the looks, fills the settings held here, then reads each listed track into a
// TrackSceneContent and registers a builder that captures it. When such a scene loads,
// BuildTrackScene assembles fog, slide, boosters, ramps, finish pool and finish line from that
// content, whose meshes and scenery are built on demand and kept for later loads. The settings are
// empty until registration loads them, so AddTrackController has to come after it.
std::optional<TrackControllerSettings>& LoadedSettings() {
    static std::optional<TrackControllerSettings> settings;
    return settings;
}

}  // namespace

std::shared_ptr<const TrackSceneContent> LoadStoredTrack(int trackNumber) {
    // The number is padded to two digits: track 7 reads tracks/07.track.json and track 12 reads
    // tracks/12.track.json.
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

namespace {

// Returns the renderers of all squares in piece order, for the slide to keep. Asking for a piece's
// meshes here is what builds them on the first watched load; later loads reuse them.
std::vector<Ref<MeshRenderer>> AddPieces(Transform& slide, const TrackSceneContent& content) {
    std::vector<Ref<MeshRenderer>> drawn;
    GameObject* pieces = GameObject::Create("Pieces", &slide);
    for (size_t i = 0; i < content.Stored.Pieces.size(); ++i) {
        const StoredPiece& p = content.Stored.Pieces[i];
        GameObject* piece = GameObject::Create(fmt::format("{:02} {}", i, p.Recipe.Name), &pieces->GetTransform());
        piece->GetTransform().SetLocalPositionAndRotation(p.Position, p.Rotation);
        const auto materials = TrackLook::PieceMaterials(p.Material, content.Theme());
        const auto& squares = content.PieceMeshes(i);
        for (size_t k = 0; k < squares.size(); ++k) {
            // The first square sits on the piece object itself and the others become its children,
            // so the pose set once on the piece carries them all.
            GameObject* part = k == 0 ? piece : GameObject::Create(piece->Name(), &piece->GetTransform());
            auto* renderer = part->AddComponent<MeshRenderer>();
            renderer->SetMesh(squares[k]);
            renderer->SetMaterials(materials);
            drawn.emplace_back(renderer);
        }
    }
    return drawn;
}

// Each booster gets its node, rotation curve, trigger volume and look first;
// ValidatePositionAndRotation comes last, when all of them are in place.
void AddSpeedBoosters(Transform& slide, const std::vector<SlideElementPlacement>& placements) {
    const SlideElementSettings& content = GameContent::SlideElements();
    for (size_t i = 0; i < placements.size(); ++i) {
        GameObject* object = GameObject::Create(fmt::format("SpeedBooster {:02}", i + 1), &slide);
        auto* booster = object->AddComponent<SpeedBooster>();
        booster->Configure(placements[i].Node, placements[i].Horizontal);
        booster->SetRotationOffset(content.boosterRotationOffsetCurve, content.boosterZRotationMultiplier);
        auto* volume = object->AddComponent<BoxTriggerVolume>();
        volume->SetSize(content.boosterVolumeSize);
        booster->SetTriggerVolume(volume);
        booster->SetSurfaceLook(&RaceLook::AddBoosterLook(object->GetTransform()));
        booster->ValidatePositionAndRotation();
    }
}

void AddRamps(Transform& slide, const std::vector<SlideElementPlacement>& placements) {
    for (size_t i = 0; i < placements.size(); ++i) {
        GameObject* object = GameObject::Create(fmt::format("WaterRamp {:02}", i + 1), &slide);
        auto* ramp = object->AddComponent<Ramp>();
        ramp->Configure(placements[i].Node, placements[i].Horizontal);
        ramp->SetSurfaceLook(&RaceLook::AddRampLook(object->GetTransform()));
        ramp->ValidatePositionAndRotation();
    }
}

// The spots are world positions, unlike the local poses of the slide's pieces. The pool must stand
// in its final place before this runs, since moving it afterwards would carry the markers, its
// children, away from their spots.
std::vector<Ref<Transform>> AddMarkers(Transform& pool, const char* side, const std::vector<Vector3>& spots) {
    std::vector<Ref<Transform>> markers;
    for (size_t i = 0; i < spots.size(); ++i) {
        GameObject* marker = GameObject::Create(fmt::format("{} {}", side, i + 1), &pool);
        marker->GetTransform().SetPosition(spots[i]);
        markers.emplace_back(&marker->GetTransform());
    }
    return markers;
}

SlideEndArea& AddFinishPool(Transform& root, const StoredFinishPool& stored, const TrackLookTheme& theme) {
    GameObject* pool = GameObject::Create("SlideEndArea", &root);
    pool->GetTransform().SetPositionAndRotation(stored.Position, stored.Rotation);
    auto* area = pool->AddComponent<SlideEndArea>();
    Transform& t = pool->GetTransform();
    area->SetMarkers(AddMarkers(t, "Left", stored.Left), AddMarkers(t, "Center", stored.Center), AddMarkers(t, "Right", stored.Right));
    TrackLook::AddPool(t, stored.Size, theme);
    return *area;
}

// The finish arch over the slide's end with its water jets, placed by the FinishLineParticles
// component when the scene starts; its confetti waits for the player's podium finish.
void AddFinishLine(Transform& root) {
    GameObject* line = GameObject::Create("FinishLineParticles", &root);
    auto* particles = line->AddComponent<FinishLineParticles>();
    particles->SetOffset({0, 0, 1.5f});
    TrackLook::AddFinishArch(line->GetTransform());
    for (ParticleSystem* system : EffectLibrary::AddSystems(*line, "finishLine")) system->Play(false);
    std::vector<Ref<ParticleSystem>> confetti;
    for (ParticleSystem* system : EffectLibrary::AddSystems(*line, "finishConfetti")) confetti.emplace_back(system);
    particles->SetCelebration(std::move(confetti));
}

// The fog distances authored with the track, applied by the fog handler when the scene starts.
void AddFog(GameObject& root, const StoredTrack& stored) {
    auto* environment = root.AddComponent<TrackEnvironment>();
    environment->FogStart = stored.FogStart;
    environment->FogEnd = stored.FogEnd;
    root.AddComponent<FogHandler>()->SetFogDistances(environment->FogStart, environment->FogEnd);
}

// A seed for the island's shape from the track's name, so each track keeps its own.
uint32_t IslandSeed(const std::string& name) {
    // This is 32-bit FNV-1a: each byte is xored in, then multiplied, and the unsigned product
    // wraps by design. The cast to uint8_t gives a non-ASCII byte the same value whether char is
    // signed or not. Changing the hash, or renaming a track, reshapes its island.
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

// The nodes and distances are copied into shared arrays and the mesh cache gets one empty slot per
// piece while stored is still whole; the move into Stored has to stay last, as it empties the
// source.
std::shared_ptr<const TrackSceneContent> TrackSceneContent::From(StoredTrack stored) {
    auto content = std::make_shared<TrackSceneContent>();
    content->Nodes = std::make_shared<const std::vector<PathNode>>(stored.Nodes);
    content->NodeDistances = std::make_shared<const std::vector<float>>(stored.NodeDistances);
    content->pieceMeshes.resize(stored.Pieces.size());
    content->Stored = std::move(stored);
    return content;
}

const TrackLookTheme& TrackSceneContent::Theme() const { return WorldLook::Get().ThemeOf(Stored.Name); }

// An empty slot means the piece is not built yet. The outer vector keeps the size From gave it, so
// a returned reference stays valid while the content lives; piece must be below
// Stored.Pieces.size(), as the index is not checked.
const std::vector<std::shared_ptr<Mesh>>& TrackSceneContent::PieceMeshes(size_t piece) const {
    // About a third of a chase camera's view down the slide.
    constexpr float Square = 40;
    std::vector<std::shared_ptr<Mesh>>& meshes = pieceMeshes[piece];
    if (meshes.empty()) {
        const StoredPiece& p = Stored.Pieces[piece];
        const MeshData built = SlidePieceBuilder::Build(p.Recipe).Mesh;
        // Mirroring happens before the mesh is dressed and split, so the squares are cut from the
        // shape as it will stand in the track.
        const auto whole = TrackLook::PieceMesh(p.MirrorX ? built.MirroredX() : built, p.Recipe.Name,
                                                p.Material == "SlideJump", Theme().Slide);
        meshes = MeshTiles::Split(*whole, Square);
    }
    return meshes;
}

// Built once and kept, like the piece meshes. The seed comes from the track's name alone, so the
// same name hands the builder the same seed in every run.
const SceneryBuilder::Result& TrackSceneContent::Scenery() const {
    if (!scenery) {
        scenery = SceneryBuilder::Build(Stored, Theme(), Theme().Slide, IslandSeed(Stored.Name));
    }
    return *scenery;
}

// The slide receives its nodes and distances before any booster or ramp is added under it, as
// those validate their position while being added. The caller must keep a watched scene's content
// alive for the call, since pieces and scenery are drawn from its caches.
Track& BuildTrackScene(const std::shared_ptr<const TrackSceneContent>& content) {
    const StoredTrack& stored = content->Stored;
    const TrackLookTheme& theme = content->Theme();
    GameObject* root = GameObject::Create("Track");
    auto* track = root->AddComponent<Track>();
    AddFog(*root, stored);
    TrackLook::ApplyAtmosphere(root->GetTransform(), theme);
    TrackLook::AddWaterFlow(*root, theme);

    GameObject* slideObject = GameObject::Create("Slide", &root->GetTransform());
    auto* slide = slideObject->AddComponent<Slide>();
    slide->SetNodes(content->Nodes);
    slide->SetNodeDistances(content->NodeDistances);
    track->SetSlide(slide);
    // The slide's pieces and the island around it are only looked at: a run nobody watches
    // neither builds nor places them.
    const bool isWatched = Application::IsPresenting();
    if (isWatched) slide->SetAllSlideMeshes(AddPieces(slideObject->GetTransform(), *content));
    // Boosters, ramps and the finish pool belong to the race itself, so they are built in
    // unwatched runs too.
    AddSpeedBoosters(slideObject->GetTransform(), stored.SpeedBoosters);
    AddRamps(slideObject->GetTransform(), stored.WaterRamps);

    track->SetSlideEndArea(&AddFinishPool(root->GetTransform(), stored.FinishPool, theme));
    AddFinishLine(root->GetTransform());
    if (isWatched) TrackLook::AddLandscape(root->GetTransform(), content->Scenery(), theme);
    return *track;
}

// The looks load before any track, because a track's theme is looked up in WorldLook. The first
// failure ends the loop with false; settings already loaded and scenes already registered stay as
// they are.
bool RegisterTrackScenes() {
    if (!WorldLook::Load() || !EffectLibrary::Load()) return false;
    std::optional<TrackControllerSettings>& settings = LoadedSettings();
    settings = TrackControllerSettings::Load();
    if (!settings) return false;
    for (const int buildIndex : settings->TrackSceneIndexes) {
        // Undoes the offset in the build index: with track k at index 1 + k, index 4 gives track 3
        // and so tracks/03.track.json.
        const int trackNumber = buildIndex - GameController::MainSceneIndexOffset;
        std::shared_ptr<const TrackSceneContent> content = LoadStoredTrack(trackNumber);
        if (!content) return false;
        // The lambda holds the content by shared pointer, so it outlives this loop together with
        // its caches, and a repeated load of the scene does not read the file again.
        SceneManager::RegisterScene(buildIndex, content->Stored.Name, [content](Scene&) { BuildTrackScene(content); });
    }
    return true;
}

TrackController* AddTrackController(GameObject& object) {
    // Checked before the component is added, so a failed call leaves the object unchanged.
    if (!LoadedSettings()) {
        Log::Error("TrackController: its content is not loaded; register the track scenes first");
        return nullptr;
    }
    auto* controller = object.AddComponent<TrackController>();
    controller->Configure(*LoadedSettings());
    return controller;
}
