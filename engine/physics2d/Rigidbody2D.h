// engine/physics2d/Rigidbody2D.h — a rigid body on the 2D plane. Its object's Transform
// follows it: after every step the transform's world x, y and its rotation about z are the
// body's (z is left as set, and the rotation becomes a pure turn about z). Moving the
// transform from game code teleports the body at the next step. Colliders on the object and
// on children without a body of their own belong to it. The body is in the world while the
// component is enabled and its object active; while out of it, the settings below keep
// their values (velocities included) and forces are dropped.
// Units: world units, seconds, degrees; all of it may be called from physics notifications.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/SyncedTurn.h"

#include <vector>

class b2Body;
class Collider2D;

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved only by its velocity; pushes dynamic bodies, meets no static or kinematic one
    Static,     // never moves
};

enum class ForceMode2D {
    Force,    // applied over the coming step: velocity changes by force / mass * step
    Impulse,  // applied at once: velocity changes by impulse / mass
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return bodyType; }
    // Changing the type restarts the body's contacts (their trigger exits and enters follow).
    void SetBodyType(RigidbodyType2D type);

    // Default 1; must be positive. Colliders share it out by their areas.
    float Mass() const { return mass; }
    void SetMass(float value);
    // Per-second damping, >= 0: each step v *= 1 / (1 + step * drag).
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    // Multiplies the plane's gravity for this body (may be negative or 0).
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position of the body's origin (its object's position).
    Vector2 Position() const;
    // Teleports the body and its transform now, keeping the velocity.
    void SetPosition(Vector2 value);
    // Degrees counter-clockwise; not wrapped, so a spinning body counts full turns.
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves the body to the position (or angle) over the coming step, sweeping through what
    // lies between and pushing dynamic bodies aside; its velocity is what it was afterwards.
    // Meant for kinematic bodies; a later call in the same step replaces the target.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Forces in mass * units / s^2 (impulses in mass * units / s); dynamic bodies only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // At a world point, which also turns the body.
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Counter-clockwise positive, in mass * units^2 / s^2 (per radian).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's local +y and +x in the world.
    Vector2 Up() const;
    Vector2 Right() const;
    // A point given in the body's frame, in the world; and back.
    Vector2 GetRelativePoint(Vector2 localPoint) const;
    Vector2 GetPoint(Vector2 worldPoint) const;

    // A sleeping body does not move until something touches it, a force or velocity reaches
    // it, or WakeUp. Bodies fall asleep by themselves after half a second at rest.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // A body that is not simulated keeps its place and meets nothing, without leaving the world.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    // True while the body is in the world (enabled on an active object).
    bool IsInWorld() const { return body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld2D;

    void ApplyMass();
    void CaptureState();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool simulated = true;
    bool freezeRotation = false;
    // Kept while the body is out of the world, so that it comes back moving as it left.
    Vector2 velocity;
    float angularVelocity = 0;  // radians per second

    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // enabled colliders that belong to this body
    uint32_t slot = 0;                   // index in the world's list of bodies

    // The transform's placement as last seen or written, to tell game-code moves apart.
    Vector2 syncedPosition;
    SyncedTurn syncedTurn;
    bool hasMoveTarget = false;
    bool hasRotationTarget = false;
    Vector2 moveTarget;
    float rotationTarget = 0;  // radians
    Vector2 velocityBeforeMove;
    float angularVelocityBeforeMove = 0;
};
