// engine/core/Component.h — the base of every behaviour attached to a game object.
//
// Life-cycle order (the engine is held to it by tests/engine/core/LifecycleTest.cpp):
//  1. Awake      once, when the component exists on an object that is active in the
//                hierarchy (at once for AddComponent, after the whole hierarchy is built
//                for a prefab or a scene, or when the object first becomes active).
//                Runs even when the component itself is disabled.
//  2. OnEnable   right after Awake when enabled, and again whenever the component becomes
//                enabled and its object active in the hierarchy.
//  3. Start      once, before the component's first FixedUpdate or Update, when it is
//                enabled (a component enabled later gets Start then).
//  4. FixedUpdate  every fixed step (scaled time; none while the time scale is 0), then the
//                physics step and its contact and trigger callbacks.
//  5. Update     every frame; then routines waiting on frames, seconds and predicates.
//  6. LateUpdate every frame, after Update; then rendering, then end-of-frame routines.
//  7. OnDisable  when the component is disabled or its object leaves the active hierarchy,
//                and before OnDestroy.
//  8. OnDestroy  once, when the component or its object is destroyed (only if Awake ran).
// Deferred destruction runs at the very end of the frame, after end-of-frame routines.
// Within a phase components run in creation order, or by ExecutionOrder() when a type
// declares one (lower first). Components created during a phase first run in the next one.
// Routines stop when their object is deactivated or destroyed, not when only the
// component is disabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class TriggerVolume;
class Component;

namespace detail {
// The frame's phases in which the world walks lists of its own, of the components with the hook.
enum FramePhase : uint8_t { FixedUpdatePhase, UpdatePhase, LateUpdatePhase, FramePhaseCount };
// The number of routines a component owns, kept by the routine scheduler.
uint32_t& RoutineCountOf(Component& component);
bool IsStarted(const Component& component);
bool HasUnusedHook(const Component& component, FramePhase phase);
}

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy, and awake.
    bool IsActiveAndEnabled() const { return isEnabledInEffect; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait and returns its handle. Fails (with a
    // warning, returning an empty handle) when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lower runs first within each phase; most types keep 0.
    virtual int ExecutionOrder() const { return 0; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The loop calls these only on types that override them: the first call of a base version
    // takes the component out of that phase, so hundreds of components without the hook cost
    // nothing per frame.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics notifications, delivered after the physics step (never during it), so a
    // handler may change bodies and layers or destroy objects.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // A 3D trigger volume on this object was entered by another object's volume.
    virtual void OnTriggerEnter(TriggerVolume& /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend uint32_t& detail::RoutineCountOf(Component&);
    friend bool detail::IsStarted(const Component&);
    friend bool detail::HasUnusedHook(const Component&, detail::FramePhase);

    GameObject* gameObject = nullptr;
    int bucket = 0;
    uint32_t slot = 0;
    uint32_t phaseSlots[detail::FramePhaseCount] = {};  // places in the bucket's phase lists
    uint8_t unusedHooks = 0;                            // bits of the phases whose base hook ran
    bool enabledSelf = true;
    bool isAwake = false;
    bool isStarted = false;
    bool isEnabledInEffect = false;
    bool isDestroyed = false;
    bool isQueued = false;
    uint32_t allSlot = 0;
    uint32_t routineCount = 0;
};
