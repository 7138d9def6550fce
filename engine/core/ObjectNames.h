// engine/core/ObjectNames.h — every live game object under its name, so that a look-up by name
// reads the few objects that carry it instead of walking every scene. Engine-facing: game code
// asks GameObject::Find and GameObject::FindAll.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameObject;

class ObjectNames {
public:
    // The active objects of the loaded scenes named `name`, in the order World::ForEachObject
    // visits them. `out` is emptied first; a warm list is refilled without allocating.
    static void ActiveNamed(std::string_view name, std::vector<GameObject*>& out);

private:
    friend class GameObject;
    static void Renamed(GameObject& object, const std::string& previous);
    static void Forget(GameObject& object);
};
