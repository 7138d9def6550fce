// engine/core/Scene.h — a loaded scene: its build index, its name and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    ~Scene();
    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    bool IsLoaded() const { return isLoaded; }
    // The roots in the order they were created (or moved here).
    std::vector<GameObject*> RootObjects() const;
    size_t RootCount() const { return roots.size(); }
    // The root's place among the roots; RootCount() when it is not one of them.
    size_t RootIndex(const GameObject& root) const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class Object;
    friend struct SceneFactory;

    Scene(int index, std::string sceneName);

    int buildIndex;
    std::string name;
    bool isLoaded = true;
    std::vector<std::unique_ptr<GameObject>> roots;
};
