// engine/physics2d/PhysicsWorld2D.h — inside the physics2d module only (it carries Box2D): the
// Box2D world, the bodies and colliders in it, the layer matrix, and the notifications
// waiting for delivery. Game code uses Physics2D, Rigidbody2D and the colliders instead.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <optional>
#include <vector>

class Collider2D;
class Component;
class SyncedTurn;
class Rigidbody2D;
class Transform;
struct Quaternion;

class PhysicsWorld2D final : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld2D& Get();

    b2World& World() { return *world; }
    // A new, empty Box2D world with the settings of a fresh start (gravity 9.81 down, 8 and 3
    // iterations, no layer names, every layer colliding), so that a new run finds no trace of
    // the last one. Only while no body or collider is in the world (the engine's shutdown).
    void Reset();

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    // Delivers now what a change made outside a step raised (trigger exits of a collider
    // leaving the world), while the collider that caused them is still alive.
    void DeliverImmediate();
    void Simulate(float seconds);

    bool Collides(int layerA, int layerB) const { return (collisionMasks[layerA] >> layerB) & 1u; }
    void SetCollides(int layerA, int layerB, bool collide);
    void SetMatrix(const std::array<uint32_t, 32>& masks);
    const std::array<uint32_t, 32>& Matrix() const { return collisionMasks; }

    std::array<std::string, 32> layerNames;
    int velocityIterations = 8;
    int positionIterations = 3;

private:
    struct Pending {
        enum class Kind : uint8_t { Collision, TriggerEnter, TriggerExit };
        Kind kind = Kind::Collision;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        uint32_t generationA = 0;
        uint32_t generationB = 0;
        Vector2 velocityA;
        Vector2 velocityB;
        Vector2 normal;  // from a toward b
        Vector2 points[2];
        int pointCount = 0;
    };

    PhysicsWorld2D();

    template <class T>
    static void Insert(std::vector<T*>& list, T& member);
    template <class T>
    static void Erase(std::vector<T*>& list, T& member);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void SyncBeforeStep(float seconds);
    void SyncAfterStep();
    void RefilterAll();
    // Queued notifications need both shapes still as they were; immediate ones only need
    // both colliders alive.
    void Deliver(const Pending& pending, bool isQueued);
    void DeliverQueued();
    template <class Call>
    void SendToSide(Collider2D& own, Call&& call);

    std::optional<b2World> world;
    std::array<uint32_t, 32> collisionMasks;  // bit b of entry a: layers a and b collide
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;  // every collider with its shape in the world
    std::vector<Pending> queued;         // raised during a step
    std::vector<Pending> immediate;      // raised outside a step
    // Component snapshots, one per depth of nested delivery (a handler may cause another).
    std::deque<std::vector<Ref<Component>>> snapshots;
    size_t snapshotDepth = 0;
    bool isStepping = false;
    bool isDelivering = false;
};

// A fixture's user data: the collider behind it.
inline Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// Box2D works in a length unit of its own, two plane units long. Its solver moves a body at most
// b2_maxTranslation (2 of its units) a step: at 60 steps a second that would cap the plane at 120
// units per second, and in Box2D's units the cap is 240. Positions, lengths, velocities, forces
// and impulses scale by the factor on the way in, torques by its square (an arm times a force);
// angles, masses and per-second rates stay as they are. Every conversion goes through these.
constexpr float Box2DUnitsPerPlaneUnit = 0.5f;
inline Vector2 ToVector(const b2Vec2& v) { return {v.x / Box2DUnitsPerPlaneUnit, v.y / Box2DUnitsPerPlaneUnit}; }
inline b2Vec2 ToB2(Vector2 v) { return {v.x * Box2DUnitsPerPlaneUnit, v.y * Box2DUnitsPerPlaneUnit}; }
inline float ToB2Length(float length) { return length * Box2DUnitsPerPlaneUnit; }
inline float ToB2Torque(float torque) { return torque * Box2DUnitsPerPlaneUnit * Box2DUnitsPerPlaneUnit; }
// A unit direction (a contact normal) is the same in both.
inline Vector2 ToDirection(const b2Vec2& v) { return {v.x, v.y}; }
// The turn about z of a rotation, in radians: where it takes +x, seen on the plane.
float PlaneAngle(const Quaternion& rotation);
// The transform of a body's object takes the body's placement (keeping its z); `position`
// and `turn` receive the transform's placement as it now reads.
void WriteTransform(Transform& transform, const b2Body& body, Vector2& position, SyncedTurn& turn);
