// race/IPoolable.h — what an object kept by the object pool hears: when it has just been made
// as a clone of its template, when it is handed out and when it is given back. Everything
// visible about a hand-out or a return happens here; the pool itself never touches the object.
#pragma once

class IPoolable {
public:
    virtual ~IPoolable() = default;

    // Handed out by Pool::Instantiate (before it is re-parented and placed).
    virtual void OnInstantiated() = 0;
    // Given back by Pool::Destroy.
    virtual void OnDestroyed() = 0;
    // Just created as a clone of its template.
    virtual void OnPopulated() = 0;
};
