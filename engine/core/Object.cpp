// engine/core/Object.cpp — identity, liveness tokens and the engine-wide object operations.
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <utility>

namespace {
// Starts at 1, so 0 is never handed to an object as its id.
uint64_t nextInstanceId = 1;
}

detail::LifeToken* detail::TokenOf(const Object* object) { return object->token; }

// The token starts with one holder, the object itself; each non-null Ref made to the object adds
// another.
Object::Object() : instanceId(nextInstanceId++), token(new detail::LifeToken{this, 1}) {}

void Object::SetName(std::string value) {
    // Puts the new name in place before the hook runs, so OnRenamed sees it through Name() and
    // gets the old one as its argument.
    const std::string previous = std::exchange(name, std::move(value));
    OnRenamed(previous);
}

Object::~Object() {
    // Cleared before the release: with no Ref left, the release deletes the token, and writing to
    // it afterwards would touch freed memory.
    token->object = nullptr;
    detail::LifeToken::Release(token);
}

void Object::Destroy(Object* object) {
    if (object) World::RequestDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::DestroyNow(*object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    if (object->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '{}'", object->Name());
        while (root->Parent()) root = root->Parent();
    }
    Scene& persistent = SceneManager::PersistentScene();
    Scene* from = root->GetScene();
    if (!from || from == &persistent) return;
    for (auto it = from->roots.begin(); it != from->roots.end(); ++it) {
        if (it->get() == root) {
            // Ownership moves without destroying the object. The slot left behind holds null until
            // the erase, which closes the gap and keeps the other roots in order.
            persistent.roots.push_back(std::move(*it));
            from->roots.erase(it);
            root->scene = &persistent;
            return;
        }
    }
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    World::ConstructionScope scope;
    GameObject* root = GameObject::Create(prefab.Name(), parent);
    if (parent) {
        // The pose is reset before Build, so a local pose the builder gives the root is kept.
        root->GetTransform().SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    }
    prefab.Build(*root);
    return root;
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    World::ConstructionScope scope;
    GameObject* root = GameObject::Create(prefab.Name(), parent);
    prefab.Build(*root);
    // Set after Build, so the caller's pose replaces whatever the builder gave the root.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}
