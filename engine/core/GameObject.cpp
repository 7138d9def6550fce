// engine/core/GameObject.cpp — creation, activation, layers and look-ups of game objects.
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectNames.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// Builds game objects, links them into the hierarchy and keeps their effective activity up to
// date. A parent or a scene takes ownership of each new object, while World is told of new
// components and of activity changes, and ObjectNames serves the look-ups by name.
GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    transform.gameObject = this;
    transform.SetName(Name());
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children.clear();
    components.clear();
    // Comes last, so the name table still knows this object while its children and components are
    // being destroyed.
    ObjectNames::Forget(*this);
}

void GameObject::OnRenamed(const std::string& previous) { ObjectNames::Renamed(*this, previous); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        GameObject& p = parent->GetGameObject();
        raw->parent = &p;
        // A new object has activeSelf set, so its parent's state alone decides.
        raw->activeInHierarchy = p.activeInHierarchy;
        p.children.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::ActiveScene();
        raw->scene = &scene;
        scene.roots.push_back(std::move(owned));
    }
    return raw;
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent) root = root->parent;
    // Only roots carry a scene, hence the climb.
    return root->scene;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("GameObject: layer {} of '{}' is outside 0 to 31", value, Name());
        return;
    }
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    const bool wasActive = activeInHierarchy;
    UpdateActiveInHierarchy();
    // Switched on under an inactive parent, activeSelf turns true but activeInHierarchy stays
    // false, so World is not told.
    if (wasActive != activeInHierarchy) World::OnActiveChanged(*this, wasActive);
}

void GameObject::UpdateActiveInHierarchy() {
    // Set before the children are visited, because each child reads its parent's value. A child
    // with activeSelf false stays inactive whatever its parent does.
    activeInHierarchy = activeSelf && (!parent || parent->activeInHierarchy);
    for (auto& child : children) child->UpdateActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    raw->SetName(Name());
    components.push_back(std::move(component));
    // The component already has its owner, name and place in the list when World first sees it.
    World::Register(*raw);
    World::OnAttached(*raw);
    return raw;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::ForEachObject(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) found = &go;
        // Returning false ends the walk at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    // Kept between calls, so a look-up allocates nothing once warm.
    static std::vector<GameObject*> named;
    ObjectNames::ActiveNamed(name, named);
    return named.empty() ? nullptr : named.front();
}

void GameObject::FindAll(std::string_view name, std::vector<GameObject*>& out) { ObjectNames::ActiveNamed(name, out); }
