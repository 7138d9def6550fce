// engine/core/GameObject.h — a named object in a scene's hierarchy, holding a Transform and
// components. Its scene owns it when it is a root; otherwise its parent owns it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // Physics layer, 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls f(T&) for each of them in the same order, in place: nothing from the heap.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& f) const;
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const { return children[index].get(); }
    GameObject* Parent() const { return parent; }

    // The first active object with this tag or name in the loaded scenes, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);
    // Every active object with this name, in the order Find would meet them; `out` is emptied
    // first.
    static void FindAll(std::string_view name, std::vector<GameObject*>& out);

protected:
    void OnRenamed(const std::string& previous) override;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Object;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();

    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;  // set on roots; children answer their root's scene
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
};

// ---- template definitions (need every core type complete) ----

#include "engine/core/World.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform);
    }
    for (const auto& c : components) {
        if (c->isDestroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components) {
        if (c->isDestroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponentInChildren<T>(includeInactive, [&](T& t) { found.push_back(&t); });
    return found;
}

template <class T, class F>
void GameObject::ForEachComponentInChildren(bool includeInactive, F&& f) const {
    World::WalkHierarchy(const_cast<GameObject*>(this), includeInactive, [&](GameObject& go) {
        for (const auto& c : go.components) {
            if (c->isDestroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
        }
    });
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }

template <class T>
T* Object::FindFirstObjectByType(bool includeInactive) {
    T* found = nullptr;
    World::ForEachComponent(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsByType(bool includeInactive) {
    std::vector<T*> found;
    World::ForEachComponent(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return true;
    });
    return found;
}
