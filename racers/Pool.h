// racers/Pool.h — keeps clones of prefabs for reuse: one stack of idle instances per prefab,
// the one given back last handed out first, and a record of every instance handed out with
// the prefab it came from. Instances are scene objects owned by the engine; the pool only
// refers to them, so one destroyed behind its back is skipped. Misuse is logged and ignored.
// Main thread only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "race/IPoolable.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

class Prefab;

namespace ObjectPool {

class Pool {
public:
    // Registers the prefab (a count of 0 only registers it) and makes `count` idle clones, under
    // `parent` when given, each hearing OnPopulated when callbacks are checked.
    void PopulatePool(const Prefab* prefab, int count, bool shouldCheckCallbacks);
    void PopulatePool(const Prefab* prefab, int count, Transform* parent, bool shouldCheckCallbacks);

    // Hands out the idle instance given back last, or a new clone (which hears OnPopulated, then
    // OnInstantiated), and records it. T is GameObject or a component on the clone's root; for a
    // component T the callbacks go to that component when it is IPoolable, otherwise to the first
    // IPoolable component of the object. With a parent the instance is re-parented keeping its
    // world placement; with a position and rotation it is then placed there. Null for a null prefab.
    template <class T = GameObject>
    T* Instantiate(const Prefab* prefab, bool shouldCheckCallbacks) {
        return As<T>(Take(prefab, shouldCheckCallbacks, &ReceiverOf<T>, nullptr, std::nullopt));
    }
    template <class T = GameObject>
    T* Instantiate(const Prefab* prefab, Transform* parent, bool shouldCheckCallbacks) {
        return As<T>(Take(prefab, shouldCheckCallbacks, &ReceiverOf<T>, parent, std::nullopt));
    }
    template <class T = GameObject>
    T* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, bool shouldCheckCallbacks) {
        return As<T>(Take(prefab, shouldCheckCallbacks, &ReceiverOf<T>, nullptr, Placement{position, rotation}));
    }
    template <class T = GameObject>
    T* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent,
                   bool shouldCheckCallbacks) {
        return As<T>(Take(prefab, shouldCheckCallbacks, &ReceiverOf<T>, parent, Placement{position, rotation}));
    }

    // Gives an instance (its object, or a component on it) back: OnDestroyed first (even for an
    // object the pool never handed out, which is then left alone), then onto its prefab's stack.
    // The instance stays in the scene as OnDestroyed left it.
    void Destroy(Object* instance, bool shouldCheckCallbacks);

    // Forgets the prefab's stack, destroying its live idle instances when asked; instances of it
    // that are handed out stay recorded.
    void ClearPool(const Prefab* prefab, bool destroyContents);
    void ClearAllPools(bool destroyContents);
    // Gives back every live instance handed out, with callbacks.
    void DestroyInstantiatedObjects();

    // Idle instances of a prefab, dead ones included; -1 when it is not registered.
    int IdleCount(const Prefab* prefab) const;
    bool IsHandedOut(const GameObject& instance) const { return instantiatedObjects.contains(instance.InstanceId()); }

private:
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    struct HandedOut {
        Ref<GameObject> instance;
        const Prefab* prefab = nullptr;
    };
    using Receiver = IPoolable* (*)(GameObject&);

    template <class T>
    static IPoolable* ReceiverOf(GameObject& object) {
        if constexpr (std::is_same_v<T, GameObject>) return FirstPoolable(object);
        else return dynamic_cast<IPoolable*>(object.GetComponent<T>());
    }
    template <class T>
    static T* As(GameObject* object) {
        if constexpr (std::is_same_v<T, GameObject>) return object;
        else return object ? object->GetComponent<T>() : nullptr;
    }
    static IPoolable* FirstPoolable(GameObject& object);

    GameObject* Take(const Prefab* prefab, bool shouldCheckCallbacks, Receiver receiver, Transform* parent,
                     const std::optional<Placement>& placement);
    GameObject* PopLive(const Prefab* prefab);

    std::unordered_map<const Prefab*, std::vector<Ref<GameObject>>> pools;
    // Keyed by the instance's id, so walking it goes in creation order.
    std::map<uint64_t, HandedOut> instantiatedObjects;
};

}  // namespace ObjectPool
