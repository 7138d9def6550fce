// engine/core/World.cpp — the component registry, the life-cycle hooks and destruction.
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <bit>
#include <map>

namespace {

using detail::FramePhaseCount;

// A phase list with a bit per place, set while the component there runs (enabled and started):
// most components of a list sit idle (pooled, hidden, or without the hook and never yet run), and
// a phase skips them 64 at a time without touching them.
struct PhaseList {
    std::vector<Component*> components;
    std::vector<uint64_t> runnable;

    void Push(Component* c) {
        if (components.size() % 64 == 0) runnable.push_back(0);
        components.push_back(c);
    }
    void SetRunnable(size_t i, bool value) {
        const uint64_t bit = uint64_t(1) << (i % 64);
        runnable[i / 64] = value ? runnable[i / 64] | bit : runnable[i / 64] & ~bit;
    }
    void Clear(size_t i) {
        components[i] = nullptr;
        SetRunnable(i, false);
    }
    // The first place at or after i that runs now, or `end`.
    size_t NextRunnable(size_t i, size_t end) const {
        while (i < end) {
            const uint64_t bits = runnable[i / 64] >> (i % 64);
            if (bits) return std::min(end, i + static_cast<size_t>(std::countr_zero(bits)));
            i = (i / 64 + 1) * 64;
        }
        return end;
    }
};

// Components of one execution order, in creation order: all of them, and per frame phase those
// whose type has the hook (all at first; one leaves when its base hook runs). Destroyed ones leave
// a null until the end of the frame, so a phase can walk a list while hooks change it.
struct Bucket {
    int order = 0;
    std::vector<Component*> components;
    PhaseList phases[FramePhaseCount];
};

struct WorldState {
    std::vector<Bucket> buckets;     // sorted by order
    std::vector<Component*> all;     // every component in creation order
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Component>> startBatch;  // kept between frames so first activations reuse it
    std::vector<Ref<Component>> awakeQueue;
    std::vector<Ref<Object>> pendingDestroys;
    std::vector<std::unique_ptr<GameObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    // Scratch stacks for an activation change: a change made from a hook pushes its own run on
    // top and pops it when done, so a warm world switches objects on and off without allocating.
    std::vector<Ref<GameObject>> treeStack;
    std::vector<Ref<Component>> componentStack;
    int constructionDepth = 0;
    bool needsCompaction = false;
};

WorldState& W() {
    static WorldState state;
    return state;
}

Bucket& BucketFor(int order, int& index) {
    auto& buckets = W().buckets;
    auto it = std::lower_bound(buckets.begin(), buckets.end(), order,
                               [](const Bucket& b, int o) { return b.order < o; });
    if (it == buckets.end() || it->order != order) {
        Bucket bucket;
        bucket.order = order;
        it = buckets.insert(it, std::move(bucket));
    }
    index = static_cast<int>(it - buckets.begin());
    return *it;
}

// Indexes, not references: a hook may add a component, and with it a bucket.
template <class Hook>
void RunPhase(detail::FramePhase phase, Hook hook) {
    WorldState& w = W();
    for (size_t b = 0; b < w.buckets.size(); ++b) {
        const size_t count = w.buckets[b].phases[phase].components.size();
        // The bits are read afresh at each step: a hook may enable or disable what comes after it.
        for (size_t i = w.buckets[b].phases[phase].NextRunnable(0, count); i < count;
             i = w.buckets[b].phases[phase].NextRunnable(i + 1, count)) {
            Component* c = w.buckets[b].phases[phase].components[i];
            hook(*c);
            if (detail::HasUnusedHook(*c, phase)) {
                w.buckets[b].phases[phase].Clear(i);
                w.needsCompaction = true;
            }
        }
    }
}

template <class Hook>
void RunOnAll(Hook hook) {
    WorldState& w = W();
    for (size_t b = 0; b < w.buckets.size(); ++b) {
        const size_t count = w.buckets[b].components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = w.buckets[b].components[i];
            if (c && c->IsActiveAndEnabled() && detail::IsStarted(*c)) hook(*c);
        }
    }
}

void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i) CollectTree(*root.Child(i), out);
}

void Invalidate(Object& object) { detail::TokenOf(&object)->object = nullptr; }

bool IsRunnable(const Component& c) { return c.IsActiveAndEnabled() && detail::IsStarted(c); }

}  // namespace

bool detail::IsStarted(const Component& component) { return component.isStarted; }
bool detail::HasUnusedHook(const Component& component, FramePhase phase) {
    return (component.unusedHooks & (1u << phase)) != 0;
}

// ---- construction ----

World::ConstructionScope::ConstructionScope() { ++W().constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    if (--W().constructionDepth > 0) return;
    // Wake in creation order; waking may queue more (components added in Awake).
    for (size_t i = 0; i < W().awakeQueue.size(); ++i) {
        Component* c = W().awakeQueue[i].Get();
        if (!c) continue;
        c->isQueued = false;
        Refresh(*c);
    }
    W().awakeQueue.clear();
}

void World::Register(Component& component) {
    WorldState& w = W();
    int index = 0;
    Bucket& bucket = BucketFor(component.ExecutionOrder(), index);
    component.bucket = bucket.order;
    component.slot = static_cast<uint32_t>(bucket.components.size());
    bucket.components.push_back(&component);
    for (int p = 0; p < FramePhaseCount; ++p) {
        component.phaseSlots[p] = static_cast<uint32_t>(bucket.phases[p].components.size());
        bucket.phases[p].Push(&component);
    }
    component.allSlot = static_cast<uint32_t>(w.all.size());
    w.all.push_back(&component);
}

void World::OnAttached(Component& component) { Refresh(component); }

void World::OnEnabledChanged(Component& component) { Refresh(component); }

void World::Wake(Component& component) {
    component.isAwake = true;
    component.Awake();
}

// Tells the phase lists holding the component whether they run it now.
void World::MarkRunnable(Component& c) {
    const bool runnable = IsRunnable(c);
    for (Bucket& b : W().buckets) {
        if (b.order != c.bucket) continue;
        for (int p = 0; p < FramePhaseCount; ++p) {
            PhaseList& list = b.phases[p];
            if (c.phaseSlots[p] < list.components.size() && list.components[c.phaseSlots[p]] == &c) {
                list.SetRunnable(c.phaseSlots[p], runnable);
            }
        }
    }
}

// Brings a component's hooks in line with its object's state: Awake once it is active,
// OnEnable/OnDisable as its effective enabled state changes, routines stopped when its
// object leaves the active hierarchy.
void World::Refresh(Component& c) {
    GameObject& go = *c.gameObject;
    const bool active = go.ActiveInHierarchy() && !c.isDestroyed;
    if (!c.isAwake) {
        if (!active) return;
        if (W().constructionDepth > 0) {
            if (!c.isQueued) {
                c.isQueued = true;
                W().awakeQueue.emplace_back(&c);
            }
            return;
        }
        Wake(c);
        if (!Ref<Component>(&c)) return;
    }
    const bool shouldBeEnabled = c.isAwake && c.enabledSelf && go.ActiveInHierarchy() && !c.isDestroyed;
    if (shouldBeEnabled && !c.isEnabledInEffect) {
        c.isEnabledInEffect = true;
        MarkRunnable(c);
        c.OnEnable();
        if (!c.isStarted) W().pendingStarts.emplace_back(&c);
    } else if (!shouldBeEnabled && c.isEnabledInEffect) {
        c.isEnabledInEffect = false;
        MarkRunnable(c);
        c.OnDisable();
    }
    if (!go.ActiveInHierarchy() || c.isDestroyed) RoutineScheduler::StopAll(c);
}

void World::OnActiveChanged(GameObject& object, bool /*wasActive*/) {
    // Indexes, not iterators: a hook may change activation again and grow the stacks.
    auto& tree = W().treeStack;
    auto& components = W().componentStack;
    const size_t treeBase = tree.size();
    CollectTree(object, tree);
    const size_t treeEnd = tree.size();
    for (size_t t = treeBase; t < treeEnd; ++t) {
        GameObject* go = tree[t].Get();
        if (!go) continue;
        const size_t base = components.size();
        for (const auto& c : go->Components()) components.emplace_back(c.get());
        const size_t end = components.size();
        for (size_t i = base; i < end; ++i) {
            if (Component* c = components[i].Get()) Refresh(*c);
        }
        components.resize(base);
    }
    tree.resize(treeBase);
}

// ---- phases ----

void World::RunPendingStarts() {
    WorldState& w = W();
    // Starts asked for while these run go into the emptied list and are run in the next turn.
    std::vector<Ref<Component>> batch;
    batch.swap(w.startBatch);
    while (!w.pendingStarts.empty()) {
        batch.swap(w.pendingStarts);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->isStarted || !c->isEnabledInEffect) continue;
            c->isStarted = true;
            MarkRunnable(*c);
            c->Start();
        }
        batch.clear();
    }
    w.startBatch.swap(batch);
}

void World::RunFixedUpdate() { RunPhase(detail::FixedUpdatePhase, [](Component& c) { c.FixedUpdate(); }); }
void World::RunUpdate() { RunPhase(detail::UpdatePhase, [](Component& c) { c.Update(); }); }
void World::RunLateUpdate() { RunPhase(detail::LateUpdatePhase, [](Component& c) { c.LateUpdate(); }); }

void World::SendApplicationFocus(bool hasFocus) {
    RunOnAll([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void World::SendApplicationPause(bool isPaused) {
    RunOnAll([&](Component& c) { c.OnApplicationPause(isPaused); });
}
void World::SendApplicationQuit() {
    RunOnAll([](Component& c) { c.OnApplicationQuit(); });
}

void World::SendCollisionEnter2D(Component& target, const Collision2D& collision) {
    if (target.IsActiveAndEnabled()) target.OnCollisionEnter2D(collision);
}
void World::SendTriggerEnter2D(Component& target, Collider2D& other) {
    if (target.IsActiveAndEnabled()) target.OnTriggerEnter2D(other);
}
void World::SendTriggerExit2D(Component& target, Collider2D& other) {
    if (target.IsActiveAndEnabled()) target.OnTriggerExit2D(other);
}
void World::SendTriggerEnter(Component& target, TriggerVolume& other) {
    if (target.IsActiveAndEnabled()) target.OnTriggerEnter(other);
}

// ---- look-ups ----

void World::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    const size_t count = W().all.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = W().all[i];
        if (!c || c->isDestroyed) continue;
        if (!includeInactive && !c->gameObject->ActiveInHierarchy()) continue;
        if (!visit(*c)) return;
    }
}

namespace {
bool Walk(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!includeInactive && !go.ActiveInHierarchy()) return true;
    if (!visit(go)) return false;
    for (size_t i = 0; i < go.ChildCount(); ++i) {
        if (!Walk(*go.Child(i), includeInactive, visit)) return false;
    }
    return true;
}
}  // namespace

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    for (Scene* scene : SceneManager::AllScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (!Walk(*root, includeInactive, visit)) return;
        }
    }
}

void World::WalkHierarchy(GameObject* root, bool includeInactive, const std::function<void(GameObject&)>& visit) {
    if (!root) return;
    Walk(*root, includeInactive, [&](GameObject& go) {
        visit(go);
        return true;
    });
}

size_t World::ComponentCount() {
    return static_cast<size_t>(std::count_if(W().all.begin(), W().all.end(), [](Component* c) { return c != nullptr; }));
}

// ---- destruction ----

void World::RequestDestroy(Object& object) {
    if (object.pendingDestroy) return;
    if (auto* c = dynamic_cast<Component*>(&object); c && c->isDestroyed) return;
    object.pendingDestroy = true;
    W().pendingDestroys.emplace_back(&object);
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
            return;
        }
        DestroyComponent(*c);
    }
}

namespace {
void ClearSlot(std::vector<Component*>& list, uint32_t slot, const Component& c) {
    if (slot < list.size() && list[slot] == &c) list[slot] = nullptr;
}
void ClearSlot(PhaseList& list, uint32_t slot, const Component& c) {
    if (slot < list.components.size() && list.components[slot] == &c) list.Clear(slot);
}

void Unregister(Component& c, WorldState& w, int bucketOrder, uint32_t slot, const uint32_t (&phaseSlots)[FramePhaseCount],
                uint32_t allSlot) {
    for (Bucket& b : w.buckets) {
        if (b.order != bucketOrder) continue;
        ClearSlot(b.components, slot, c);
        for (int p = 0; p < FramePhaseCount; ++p) ClearSlot(b.phases[p], phaseSlots[p], c);
    }
    if (allSlot < w.all.size() && w.all[allSlot] == &c) w.all[allSlot] = nullptr;
    w.needsCompaction = true;
}
}  // namespace

void World::DestroyComponent(Component& c) {
    if (c.isDestroyed) return;
    c.isDestroyed = true;
    Refresh(c);  // OnDisable, routines stopped
    if (c.isAwake) c.OnDestroy();
    Unregister(c, W(), c.bucket, c.slot, c.phaseSlots, c.allSlot);
    GameObject& go = *c.gameObject;
    auto it = std::find_if(go.components.begin(), go.components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it == go.components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    go.components.erase(it);
    Invalidate(c);
    Bury(std::move(owned));
}

void World::DestroyObject(GameObject& object) {
    if (!detail::TokenOf(&object)->object) return;  // already destroyed
    std::vector<Ref<GameObject>> tree;
    CollectTree(object, tree);
    // Disable first (parents before children), then OnDestroy, as deactivation would.
    std::vector<Ref<Component>> components;
    for (const Ref<GameObject>& go : tree) {
        for (const auto& c : go->Components()) components.emplace_back(c.get());
    }
    for (const Ref<Component>& c : components) {
        if (!c || c->isDestroyed) continue;
        c->isDestroyed = true;
        Refresh(*c.Get());
    }
    for (const Ref<Component>& c : components) {
        if (c && c->isAwake) c->OnDestroy();
    }
    WorldState& w = W();
    for (const Ref<Component>& c : components) {
        if (c) Unregister(*c.Get(), w, c->bucket, c->slot, c->phaseSlots, c->allSlot);
    }
    if (!tree.front()) return;  // an OnDestroy destroyed it already
    // Detach from the owner, then make every Ref in the tree read null at once.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (object.parent) {
        take(object.parent->children);
    } else if (object.scene) {
        take(object.scene->roots);
    }
    for (const Ref<GameObject>& go : tree) {
        if (!go) continue;
        for (const auto& c : go->Components()) Invalidate(*c);
        Invalidate(go->GetTransform());
        Invalidate(*go.Get());
    }
    if (owned) Bury(std::move(owned));
}

void World::Bury(std::unique_ptr<GameObject> object) { W().buriedObjects.push_back(std::move(object)); }
void World::Bury(std::unique_ptr<Component> component) { W().buriedComponents.push_back(std::move(component)); }

void World::EndFrame() {
    WorldState& w = W();
    // Destroys asked for by OnDestroy hooks are carried out in the same pass.
    for (size_t i = 0; i < w.pendingDestroys.size(); ++i) {
        Ref<Object> ref = w.pendingDestroys[i];
        if (Object* o = ref.Get()) DestroyNow(*o);
    }
    w.pendingDestroys.clear();
    w.buriedComponents.clear();
    w.buriedObjects.clear();
    if (w.needsCompaction) {
        for (Bucket& b : w.buckets) {
            std::erase(b.components, nullptr);
            for (uint32_t i = 0; i < b.components.size(); ++i) b.components[i]->slot = i;
            for (int p = 0; p < FramePhaseCount; ++p) {
                PhaseList& list = b.phases[p];
                std::erase(list.components, nullptr);
                list.runnable.assign((list.components.size() + 63) / 64, 0);
                for (uint32_t i = 0; i < list.components.size(); ++i) {
                    list.components[i]->phaseSlots[p] = i;
                    list.SetRunnable(i, IsRunnable(*list.components[i]));
                }
            }
        }
        std::erase(w.all, nullptr);
        for (uint32_t i = 0; i < w.all.size(); ++i) w.all[i]->allSlot = i;
        w.needsCompaction = false;
    }
}

void World::Clear() {
    for (Scene* scene : SceneManager::AllScenes()) {
        while (!scene->roots.empty()) DestroyObject(*scene->roots.back());
    }
    RoutineScheduler::Clear();
    W().pendingStarts.clear();
    W().awakeQueue.clear();
    EndFrame();
}
