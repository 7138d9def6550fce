// engine/core/ObjectNames.cpp — the name table and the scene walk's order among namesakes.
#include "engine/core/ObjectNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using Table = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;

// Never destroyed: objects of the persistent scene may outlive every other static.
Table& Names() {
    static Table* table = new Table();
    return *table;
}

void Remove(const std::string& name, GameObject& object) {
    const auto it = Names().find(name);
    if (it == Names().end()) return;
    std::vector<GameObject*>& list = it->second;
    if (const auto at = std::find(list.begin(), list.end(), &object); at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
}

// The child's place among its parent's children; ChildCount() when it is no longer one of them
// (a destroyed object waiting for the end of the frame keeps its parent).
size_t PlaceUnder(const GameObject& parent, const GameObject& child) {
    size_t i = 0;
    while (i < parent.ChildCount() && parent.Child(i) != &child) ++i;
    return i;
}

// Where the walk over the loaded scenes meets an object: its scene's place, then the place of
// each ancestor among its siblings, root first. False when no loaded scene holds it.
bool WalkPath(const GameObject& object, std::vector<size_t>& path) {
    path.clear();
    const GameObject* at = &object;
    for (; at->Parent(); at = at->Parent()) {
        const size_t place = PlaceUnder(*at->Parent(), *at);
        if (place == at->Parent()->ChildCount()) return false;
        path.push_back(place);
    }
    const Scene* scene = at->GetScene();
    const int sceneIndex = scene ? SceneManager::WalkIndexOf(*scene) : -1;
    if (sceneIndex < 0) return false;
    const size_t rootIndex = scene->RootIndex(*at);
    if (rootIndex == scene->RootCount()) return false;
    path.push_back(rootIndex);
    path.push_back(static_cast<size_t>(sceneIndex));
    std::reverse(path.begin(), path.end());
    return true;
}

struct Placed {
    std::vector<size_t> path;
    GameObject* object = nullptr;
};

}  // namespace

void ObjectNames::Renamed(GameObject& object, const std::string& previous) {
    Remove(previous, object);
    Names()[object.Name()].push_back(&object);
}

void ObjectNames::Forget(GameObject& object) { Remove(object.Name(), object); }

void ObjectNames::ActiveNamed(std::string_view name, std::vector<GameObject*>& out) {
    out.clear();
    const auto it = Names().find(name);
    if (it == Names().end()) return;
    // Kept between calls: most names are carried by one object, some by a few.
    static std::vector<Placed> placed;
    size_t count = 0;
    for (GameObject* object : it->second) {
        if (!object->ActiveInHierarchy()) continue;
        if (placed.size() <= count) placed.emplace_back();
        if (!WalkPath(*object, placed[count].path)) continue;
        placed[count++].object = object;
    }
    std::sort(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Placed& a, const Placed& b) { return a.path < b.path; });
    for (size_t i = 0; i < count; ++i) out.push_back(placed[i].object);
}
