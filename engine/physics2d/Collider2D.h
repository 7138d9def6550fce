// engine/physics2d/Collider2D.h — the shape an object has on the 2D plane. It belongs to the
// nearest Rigidbody2D on its object or a parent (and waits while that body is out of the
// world); with none, it is static and placed with its own object (moving that object moves
// it). Its layer is its object's layer. A trigger meets others without pushing them and
// reports OnTriggerEnter2D / OnTriggerExit2D instead of OnCollisionEnter2D.
//
// A collider on a child object keeps the place on its body it had when it entered the world
// (or last changed shape).
//
// Notifications go to the components of the collider's object and, when the body sits on
// another object, of the body's object too. Collider sizes are world units: object scale
// does not apply. Changing a shape property of a collider in the world rebuilds it: its
// contacts end (trigger exits at once) and start again at the next step.
//
// A collider leaving the world (disabled, its body disabled, its object deactivated or
// destroyed) hears nothing more; the triggers it was in (or the colliders in it, when it is
// the trigger) hear OnTriggerExit2D at once, while it can still be looked at. Destroying a
// racer inside a ramp area therefore tells the ramp's side only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/SyncedTurn.h"

#include <vector>

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Transform;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // Shifts the shape in its object's frame.
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);
    const PhysicsMaterial2D& Material() const { return material; }
    void SetMaterial(const PhysicsMaterial2D& value);

    int Layer() const;
    // The body it belongs to, or null when static.
    Rigidbody2D* AttachedRigidbody() const { return attached; }
    // The world box around the shape as the plane has it (a transform moved by game code
    // counts from the next step); an empty box at the object's position while the collider
    // is not in the world.
    Rect Bounds() const;
    // True while its shape is in the world.
    bool IsInWorld() const { return !fixtures.empty(); }

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;
    // Derived setters call it after a shape property changed.
    void Rebuild();

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld2D;

    // Adds this collider's shape to `body` at `pose` (the collider's frame in the body's
    // frame, offset included), one fixture per piece, into `out`; none when it is degenerate.
    virtual void AddShapes(b2Body& body, const b2Transform& pose, b2FixtureDef& def, std::vector<b2Fixture*>& out) const = 0;

    void Attach();
    void Detach();
    void Build();
    void Unbuild();
    void Reattach();

    bool isTrigger = false;
    Vector2 offset;
    PhysicsMaterial2D material;

    Rigidbody2D* attached = nullptr;
    b2Body* staticBody = nullptr;  // its own body when no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    uint32_t slot = 0;        // index in the world's list of colliders
    uint32_t generation = 0;  // counts builds, so notifications queued for an older shape are dropped
    int layer = 0;            // as last given to the filter
    // Its own object's placement as last seen, for static colliders.
    Vector2 syncedPosition;
    SyncedTurn syncedTurn;
};
