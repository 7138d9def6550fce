// flow/ControllerBehaviour.h — base of the per-scene controllers: one instance per loaded
// scene set, reached through Instance(), driven by the game controller's three steps.
#pragma once

#include "engine/core/GameObject.h"

template <class T>
class ControllerBehaviour : public Component {
public:
    // The stored controller, or the first live one among the loaded scenes (null if none).
    static T* Instance() {
        if (!instance) instance = Object::FindFirstObjectByType<T>();
        return instance.Get();
    }

    virtual void Initialize() = 0;  // prepare for a new race (entry to Start)
    virtual void Enable() = 0;      // the race starts
    virtual void Disable() = 0;     // the race ends

protected:
    // A second controller of the same type is neither stored nor destroyed; it only
    // becomes the instance once the stored one is gone.
    void Awake() override {
        if (!instance) instance = static_cast<T*>(this);
    }

private:
    static inline Ref<T> instance;
};
