// engine/core/SceneManager.cpp — scene registry, loading and unloading.
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <map>

namespace {

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

// The operation is shared with the caller, so a load still completes when the caller drops its
// copy, as LoadScene does.
struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
    std::map<int, Registered> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // Null except while a scene's builder runs; like active, it points to a scene owned elsewhere.
    Scene* building = nullptr;
    std::vector<PendingLoad> pending;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
};

SceneState& S() {
    static SceneState state;
    return state;
}

}  // namespace

// Scenes have private constructors; this helper is their only factory.
struct SceneFactory {
    // make_unique could not reach the private constructor, hence the plain new. The struct stays
    // outside the unnamed namespace because Scene names the global SceneFactory as its friend.
    static std::unique_ptr<Scene> Make(int index, std::string name) {
        return std::unique_ptr<Scene>(new Scene(index, std::move(name)));
    }
};

namespace {
std::unique_ptr<Scene> MakeScene(int index, std::string name);
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    S().registry[buildIndex] = Registered{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return S().registry.count(buildIndex) > 0; }
int SceneManager::RegisteredSceneCount() { return static_cast<int>(S().registry.size()); }
void SceneManager::ClearRegistry() { S().registry.clear(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(buildIndex)) {
        Log::Error("SceneManager: no scene with build index {} is registered", buildIndex);
        return operation;
    }
    // Only queued here; the scene is built when ProcessLoads runs, in the order of the requests.
    S().pending.push_back({buildIndex, mode, operation});
    return operation;
}

Scene& SceneManager::ActiveScene() {
    SceneState& s = S();
    if (s.building) return *s.building;
    if (!s.active) {
        // With no active scene, an empty one is created on demand. It joins the loaded scenes, so
        // it counts in SceneCount() and a single-mode load unloads it.
        s.scenes.push_back(MakeScene(-1, "Untitled"));
        s.active = s.scenes.back().get();
    }
    return *s.active;
}

void SceneManager::SetActiveScene(Scene& scene) { S().active = &scene; }
size_t SceneManager::SceneCount() { return S().scenes.size(); }
// The persistent scene is not reachable here; an index past the end throws std::out_of_range.
Scene& SceneManager::GetSceneAt(size_t index) { return *S().scenes.at(index); }

// When the same index was loaded additively more than once, the earliest load still present is
// returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : S().scenes) {
        if (scene->BuildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> all;
    for (auto& scene : S().scenes) all.push_back(scene.get());
    if (S().persistent) all.push_back(S().persistent.get());
    return all;
}

int SceneManager::WalkIndexOf(const Scene& scene) {
    const SceneState& s = S();
    for (size_t i = 0; i < s.scenes.size(); ++i) {
        if (s.scenes[i].get() == &scene) return static_cast<int>(i);
    }
    // The persistent scene comes after the others: with two scenes loaded its index is 2. This
    // must match the order AllScenes() builds, which name look-ups rely on for sorting.
    return s.persistent.get() == &scene ? static_cast<int>(s.scenes.size()) : -1;
}

Scene& SceneManager::PersistentScene() {
    if (!S().persistent) S().persistent = MakeScene(-1, "DontDestroyOnLoad");
    return *S().persistent;
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::SceneUnloaded() { return S().unloaded; }

void SceneManager::ProcessLoads() {
    // Loads asked for while these run (say, by a scene-loaded handler) wait for the next frame.
    std::vector<PendingLoad> batch;
    batch.swap(S().pending);
    // Loads run in request order, so the mode of a later one matters: single 1 then additive 2
    // leaves both loaded, while additive 2 then single 1 leaves just 1.
    for (PendingLoad& load : batch) {
        Scene& scene = Load(load.buildIndex, load.mode);
        // Set before the event, so a handler that checks the operation already sees it done.
        load.operation->isDone = true;
        S().loaded.Raise(scene, load.mode);
    }
}

// Takes the newest scene first and, within it, the last root first. Each scene leaves the list
// before its roots are destroyed, so WalkIndexOf gives -1 for it during their hooks. The local
// pointer keeps the Scene itself alive until the unloaded handlers have returned, so they can
// still read its name and build index.
void SceneManager::UnloadAllButPersistent() {
    SceneState& s = S();
    while (!s.scenes.empty()) {
        std::unique_ptr<Scene> scene = std::move(s.scenes.back());
        s.scenes.pop_back();
        while (!scene->roots.empty()) World::DestroyNow(*scene->roots.back());
        scene->isLoaded = false;
        s.unloaded.Raise(*scene);
        if (s.active == scene.get()) s.active = nullptr;
    }
}

Scene& SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    SceneState& s = S();
    if (mode == LoadSceneMode::Single) UnloadAllButPersistent();
    const Registered& entry = s.registry.at(buildIndex);
    s.scenes.push_back(MakeScene(buildIndex, entry.name));
    // Refers to the Scene on the heap, so it stays valid if the vector of pointers grows.
    Scene& scene = *s.scenes.back();
    // An additive load leaves an existing active scene in place: new objects go to the new scene
    // while its builder runs, then to the old active one again.
    if (mode == LoadSceneMode::Single || !s.active) s.active = &scene;
    {
        // Declared first in this block, so it closes last, after building has been restored, and
        // still before ProcessLoads raises SceneLoaded.
        World::ConstructionScope scope;
        Scene* previous = s.building;
        s.building = &scene;
        entry.builder(scene);
        s.building = previous;
    }
    return scene;
}

void SceneManager::Reset() {
    SceneState& s = S();
    // Operations of the dropped loads stay not done for good.
    s.pending.clear();
    // Runs while the scenes still exist; their storage is released only afterwards.
    World::Clear();
    s.scenes.clear();
    s.persistent.reset();
    s.active = nullptr;
}

namespace {
std::unique_ptr<Scene> MakeScene(int index, std::string name) { return SceneFactory::Make(index, std::move(name)); }
}  // namespace

size_t Scene::RootIndex(const GameObject& root) const {
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == &root) return i;
    }
    return roots.size();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> list;
    list.reserve(roots.size());
    for (const auto& r : roots) list.push_back(r.get());
    return list;
}

Scene::~Scene() = default;
Scene::Scene(int index, std::string sceneName) : buildIndex(index), name(std::move(sceneName)) {}
