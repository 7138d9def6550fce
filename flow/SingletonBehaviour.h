// flow/SingletonBehaviour.h — base of the controllers that live for the whole run: the first
// instance persists across scene loads; copies brought by a reloaded scene are destroyed.
#pragma once

#include "engine/core/GameObject.h"
#include "flow/GameErrors.h"

template <class T>
class SingletonBehaviour : public Component {
public:
    static T* Instance() {
        if (!instance) {
            instance = Object::FindFirstObjectByType<T>();
            if (instance) Object::DontDestroyOnLoad(&instance->GetGameObject());
        }
        return instance.Get();
    }

    // Nobody calls these on a type that does not override them.
    virtual void Initialize() { throw NotImplementedError(); }
    virtual void Enable() { throw NotImplementedError(); }
    virtual void Disable() { throw NotImplementedError(); }

protected:
    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
            Object::DontDestroyOnLoad(&GetGameObject());
        } else if (instance.Get() != this) {
            Object::Destroy(&GetGameObject());
        }
    }

    // True when this component is the run's instance (not a copy about to go).
    bool IsTheInstance() const { return instance.Get() == this; }

private:
    static inline Ref<T> instance;
};
