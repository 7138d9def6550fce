// engine/core/Object.h — identity, name and liveness of everything the engine owns
// (game objects and components), and the engine-wide object operations.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class Component;
class Prefab;
class Transform;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string value);

    // True once Destroy has been asked for; the object goes at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy; }

    // Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // Destroys at once: hooks run now and Refs read null now; memory is freed at the end
    // of the frame, so a hook may destroy its own object safely.
    static void DestroyImmediate(Object* object);
    // Keeps a root object (and its children) alive across single-mode scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Builds the prefab's hierarchy as a new object. Without a parent it becomes a root
    // of the active scene. Awake and OnEnable of its components run before this returns.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, const struct Vector3& position,
                                   const struct Quaternion& rotation, Transform* parent = nullptr);

    // The first component of type T (creation order) among the loaded scenes; by default
    // only on objects active in the hierarchy.
    template <class T>
    static T* FindFirstObjectByType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsByType(bool includeInactive = false);

protected:
    // After SetName; `previous` is the name it had.
    virtual void OnRenamed(const std::string& /*previous*/) {}

private:
    friend detail::LifeToken* detail::TokenOf(const Object*);
    friend class World;

    uint64_t instanceId;
    std::string name;
    detail::LifeToken* token;
    bool pendingDestroy = false;
};

// Template definitions live at the end of GameObject.h, where every type they use is complete.
