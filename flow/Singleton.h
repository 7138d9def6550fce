// flow/Singleton.h — a component that exists once for the whole run and is created on first
// use when no scene holds one. After its object is destroyed (at shutdown) Instance answers
// null for the rest of that run, so code running during shutdown cannot bring it back; a new
// run of the loop starts afresh.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/TypeName.h"

#include <mutex>
#include <string>

template <class T>
class Singleton : public Component {
public:
    static bool IsLoaded() { return static_cast<bool>(_instance); }

    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (!_instance) {
            const std::vector<T*> found = Object::FindObjectsByType<T>(true);
            if (!found.empty()) _instance = found.front();
            if (found.size() > 1) {
                Log::Error("[NimboSingleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopenning the scene might fix it.");
                return _instance.Get();
            }
        }
        if (!_instance) Create();
        return _instance.Get();
    }

    // A resource path of a template to copy instead of making a bare object (unused by default).
    static inline std::string pathToResource;

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

    void Awake() override {
        if (_instance && _instance.Get() != this) {
            Object::DestroyImmediate(&GetGameObject());
            applicationIsQuitting = false;  // the duplicate's OnDestroy just set it
            return;
        }
        Object::DontDestroyOnLoad(&GetGameObject());
        _instance = static_cast<T*>(this);
    }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

    static void Create() {
        if (!pathToResource.empty()) {
            if (const Prefab* prefab = PrefabLibrary::Find(pathToResource)) {
                GameObject* copy = Object::Instantiate(*prefab);
                Object::DontDestroyOnLoad(copy);
                _instance = copy->GetComponent<T>();
                return;
            }
            Log::Error("Singleton: no template at '{}'; making a plain {}", pathToResource, SimpleTypeName<T>());
        }
        GameObject* object = GameObject::Create(SimpleTypeName<T>());
        _instance = object->AddComponent<T>();
        Object::DontDestroyOnLoad(object);
    }

    static inline Ref<T> _instance;
    static inline RunLocal<bool> applicationIsQuitting{false};
};
