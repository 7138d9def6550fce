// engine/core/World.h — the engine's registry of live components: it runs the life-cycle
// hooks in their order, walks the phases of a frame, and carries out destruction.
// Engine-facing: game code uses GameObject, Component and Object instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Component;
class GameObject;
class Object;
class Collider2D;
struct Collision2D;
class TriggerVolume;

class World {
public:
    // While a scope is open, new components wait for it to close before Awake and
    // OnEnable run, so a prefab or scene builder can set fields first.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    // Phases, called by the loop.
    static void RunPendingStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Carries out deferred destruction and frees what DestroyImmediate left behind.
    static void EndFrame();

    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool isPaused);
    static void SendApplicationQuit();
    // For the physics modules, which deliver their notifications after each step.
    static void SendCollisionEnter2D(Component& target, const Collision2D& collision);
    static void SendTriggerEnter2D(Component& target, Collider2D& other);
    static void SendTriggerExit2D(Component& target, Collider2D& other);
    static void SendTriggerEnter(Component& target, TriggerVolume& other);

    // Every live component in creation order; `visit` returns false to stop.
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
    // Every object of every loaded scene (persistent ones last), depth first; `visit`
    // returns false to stop.
    static void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);
    // The object and its descendants, depth first; inactive branches only on request.
    static void WalkHierarchy(GameObject* root, bool includeInactive, const std::function<void(GameObject&)>& visit);

    static size_t ComponentCount();
    // Destroys every object of every scene at once (engine shutdown and test teardown).
    static void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class SceneManager;
    friend class Transform;

    static void Register(Component& component);
    static void OnAttached(Component& component);
    static void OnActiveChanged(GameObject& object, bool wasActive);
    static void OnEnabledChanged(Component& component);
    static void RequestDestroy(Object& object);
    static void DestroyNow(Object& object);
    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& component);
    static void Bury(std::unique_ptr<GameObject> object);
    static void Bury(std::unique_ptr<Component> component);
    static void Wake(Component& component);
    static void Refresh(Component& component);
    static void MarkRunnable(Component& component);
};
