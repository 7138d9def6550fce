// engine/core/SceneManager.h — scenes by build index: a registry of scene builders, loading
// in single mode (everything but persistent objects goes) or additively, and the
// scene-loaded notification.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>

// A scene load under way. Done on a later frame than the one that asked for it.
class AsyncOperation {
public:
    bool IsDone() const { return isDone; }
    float Progress() const { return isDone ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers how to build the scene with this build index.
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static int RegisteredSceneCount();
    static void ClearRegistry();

    // Loads at the end of the current frame; objects of the new scene get Start before
    // their first Update on the next frame. An unregistered index logs an error and
    // returns an operation that never completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) { LoadSceneAsync(buildIndex, mode); }

    // Where new objects go: the scene being built, else the active scene.
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
    static size_t SceneCount();
    static Scene& GetSceneAt(size_t index);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Every loaded scene, the persistent one last.
    static std::vector<Scene*> AllScenes();
    // The scene's place in AllScenes(), or -1 when it is not loaded.
    static int WalkIndexOf(const Scene& scene);
    // Holds the objects marked persistent; never unloaded by a single-mode load.
    static Scene& PersistentScene();

    // Raised after a scene's objects have had Awake and OnEnable, before their Start.
    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();

    // The loop's side: carries out the loads asked for before this call.
    static void ProcessLoads();
    // Destroys every scene and object and forgets pending loads (the registry stays).
    static void Reset();

private:
    static Scene& Load(int buildIndex, LoadSceneMode mode);
    static void UnloadAllButPersistent();
};
