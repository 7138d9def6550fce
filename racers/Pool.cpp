// racers/Pool.cpp — stacks of idle clones per prefab and the record of hand-outs.
#include "racers/Pool.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace ObjectPool {

// Recycles prefab clones between a stack of idle instances and a record of those handed out. Take
// pops a live instance or clones a new one and records it with its prefab; Destroy looks that
// record up to find the stack the instance returns to. Take never creates a stack, so a prefab has
// to go through PopulatePool before its instances can be given back.
IPoolable* Pool::FirstPoolable(GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsPendingDestroy()) continue;
        if (auto* poolable = dynamic_cast<IPoolable*>(component.get())) return poolable;
    }
    return nullptr;
}

void Pool::PopulatePool(const Prefab* prefab, int count, bool shouldCheckCallbacks) {
    PopulatePool(prefab, count, nullptr, shouldCheckCallbacks);
}

void Pool::PopulatePool(const Prefab* prefab, int count, Transform* parent, bool shouldCheckCallbacks) {
    if (!prefab) {
        Log::Error("Tried to populate pool with null object!");
        return;
    }
    // Indexing creates the empty stack even when count is 0, and that entry is what Destroy later
    // looks for.
    std::vector<Ref<GameObject>>& stack = pools[prefab];
    for (int i = 0; i < count; ++i) {
        GameObject* clone = Object::Instantiate(*prefab, parent);
        if (shouldCheckCallbacks) {
            if (IPoolable* receiver = FirstPoolable(*clone)) receiver->OnPopulated();
        }
        stack.emplace_back(clone);
    }
}

GameObject* Pool::PopLive(const Prefab* prefab) {
    const auto found = pools.find(prefab);
    if (found == pools.end()) return nullptr;
    std::vector<Ref<GameObject>>& stack = found->second;
    // Dead entries are popped for good on the way down, so each is met once. Running out returns
    // null, which makes Take clone a new instance.
    while (!stack.empty()) {
        GameObject* instance = stack.back().Get();
        stack.pop_back();
        // One the engine has destroyed, or is about to, is dropped.
        if (instance && !instance->IsPendingDestroy()) return instance;
    }
    return nullptr;
}

GameObject* Pool::Take(const Prefab* prefab, bool shouldCheckCallbacks, Receiver receiver, Transform* parent,
                       const std::optional<Placement>& placement) {
    if (!prefab) {
        Log::Error("Tried to instantiate null via pool");
        return nullptr;
    }
    GameObject* instance = PopLive(prefab);
    if (!instance) {
        instance = Object::Instantiate(*prefab);
        if (shouldCheckCallbacks) {
            if (IPoolable* r = receiver(*instance)) r->OnPopulated();
        }
    }
    if (shouldCheckCallbacks) {
        // Runs before the parent and placement are applied, so a reused instance still has its old
        // transform inside OnInstantiated.
        if (IPoolable* r = receiver(*instance)) r->OnInstantiated();
    }
    instantiatedObjects[instance->InstanceId()] = HandedOut{instance, prefab};
    Transform& t = instance->GetTransform();
    // With no parent given, a reused instance stays under whatever parent it already has.
    if (parent) t.SetParent(parent, true);
    if (placement) t.SetPositionAndRotation(placement->position, placement->rotation);
    return instance;
}

void Pool::Destroy(Object* instance, bool shouldCheckCallbacks) {
    if (!instance) {
        Log::Error("Tried to destroy null via pool");
        return;
    }
    auto* object = dynamic_cast<GameObject*>(instance);
    auto* component = dynamic_cast<Component*>(instance);
    if (shouldCheckCallbacks) {
        // A component passed in hears the callback itself, if it is IPoolable; its siblings are
        // not searched as they are for a whole object.
        IPoolable* receiver = object ? FirstPoolable(*object) : dynamic_cast<IPoolable*>(instance);
        if (receiver) receiver->OnDestroyed();
    }
    if (!object && component) object = &component->GetGameObject();
    if (!object) return;
    const auto handedOut = instantiatedObjects.find(object->InstanceId());
    // Giving the same instance back twice ends here, because the first return erased its record.
    // That keeps it from being stacked twice and handed to two users.
    if (handedOut == instantiatedObjects.end()) return;
    const auto stack = pools.find(handedOut->second.prefab);
    if (stack == pools.end()) {
        Log::Error("Tried to destroy object but no pool was found! Are you sure object was pooled?");
        // The record is kept, so the instance can still be given back once its prefab is
        // registered again.
        return;
    }
    stack->second.emplace_back(object);
    instantiatedObjects.erase(handedOut);
}

void Pool::ClearPool(const Prefab* prefab, bool destroyContents) {
    const auto found = pools.find(prefab);
    if (!prefab || found == pools.end()) return;
    if (destroyContents) {
        for (const Ref<GameObject>& instance : found->second) {
            if (instance) Object::Destroy(instance.Get());
        }
    }
    pools.erase(found);
}

void Pool::ClearAllPools(bool destroyContents) {
    // ClearPool erases from pools, which would invalidate the iterator of a loop running over the
    // map itself, so the keys are copied first.
    std::vector<const Prefab*> registered;
    registered.reserve(pools.size());
    for (const auto& [prefab, stack] : pools) registered.push_back(prefab);
    for (const Prefab* prefab : registered) ClearPool(prefab, destroyContents);
}

void Pool::DestroyInstantiatedObjects() {
    // Destroy erases records as it goes, so the loop needs its own list. The Ref is tested again
    // at each turn because an OnDestroyed callback may have destroyed a later instance.
    std::vector<Ref<GameObject>> handedOut;
    handedOut.reserve(instantiatedObjects.size());
    for (const auto& [id, entry] : instantiatedObjects) handedOut.push_back(entry.instance);
    for (const Ref<GameObject>& instance : handedOut) {
        if (instance) Destroy(instance.Get(), true);
    }
}

int Pool::IdleCount(const Prefab* prefab) const {
    const auto found = pools.find(prefab);
    return found == pools.end() ? -1 : static_cast<int>(found->second.size());
}

}  // namespace ObjectPool
