// engine/physics2d/PhysicsWorld2D.cpp — the step around Box2D: transforms in, Box2D step,
// transforms out, then the contact and trigger notifications it raised.
#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstring>
#include <optional>

// Keeps a Box2D world and the game's objects in agreement and tells components about contacts.
// Simulate copies transforms and layers changed since the last step into the bodies, steps Box2D,
// copies awake bodies back, and only then delivers. The placement last exchanged is kept on each
// body and static collider, so a difference from the transform means that something else moved it.
// The Box2D callbacks only record, into `queued` during a step and into `immediate` otherwise;
// DeliverImmediate empties the latter and has to be called after the change that filled it.
static_assert(Physics2D::MaxStepDistance * Box2DUnitsPerPlaneUnit == b2_maxTranslation,
              "the solver's reach per step in plane units");

namespace {

constexpr size_t contactsPerBody = 8;     // contact and trigger notices one body raises in a step
constexpr size_t componentsPerSide = 32;  // components that hear one side of a contact

}  // namespace

// The result lies within -pi to pi: a quarter turn about z takes +x to (0, 1) and gives pi/2, but
// a turn and a quarter gives the same, so whole turns are lost here.
float PlaneAngle(const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::Right();
    return std::atan2(right.y, right.x);
}

void SyncedTurn::Set(const Quaternion& value, float radians) {
    rotation = value;
    angle = radians;
    isAngleKnown = true;
}

// Leaves the angle to the first Angle() call, so a body that turns in every step costs no atan2
// unless something needs its angle.
void SyncedTurn::Set(const Quaternion& value) {
    rotation = value;
    isAngleKnown = false;
}

float SyncedTurn::Angle() {
    if (!isAngleKnown) Set(rotation, PlaneAngle(rotation));
    return angle;
}

std::optional<float> SyncedTurn::Take(const Quaternion& value) {
    // Compares bits, so an untouched rotation costs no trigonometry. A rotation with other bits
    // but the same plane angle, such as a tilt about x, is stored yet reports no turn.
    if (std::memcmp(&value, &rotation, sizeof value) == 0) return std::nullopt;
    const float before = Angle();
    Set(value, PlaneAngle(value));
    if (angle == before) return std::nullopt;
    return angle;
}

void WriteTransform(Transform& transform, const b2Body& body, Vector2& position, SyncedTurn& turn) {
    const Vector2 p = ToVector(body.GetPosition());
    const float z = transform.Position().z;
    transform.SetPositionAndRotation(Vector3(p.x, p.y, z),
                                     Quaternion::AngleAxis(body.GetAngle() * Mathf::Rad2Deg, Vector3::Forward()));
    // Reads the placement back instead of keeping p: SyncBeforeStep compares with what the
    // transform returns, and any rounding between the two would look like a move by game code and
    // teleport the body.
    const Vector3 now = transform.Position();
    position = Vector2(now.x, now.y);
    turn.Set(transform.Rotation());
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static PhysicsWorld2D instance;
    return instance;
}

PhysicsWorld2D::PhysicsWorld2D() { Reset(); }

void PhysicsWorld2D::Reset() {
    world.emplace(ToB2(Vector2(0, -9.81f)));
    world->SetContactListener(this);
    world->SetContactFilter(this);
    collisionMasks.fill(~0u);
    layerNames = {};
    velocityIterations = 8;
    positionIterations = 3;
    queued.clear();
    immediate.clear();
}

// ---- registries ----

// Lists indexed by a slot kept in each member, so that leaving costs no search.
template <class T>
void PhysicsWorld2D::Insert(std::vector<T*>& list, T& member) {
    member.slot = static_cast<uint32_t>(list.size());
    list.push_back(&member);
}

template <class T>
void PhysicsWorld2D::Erase(std::vector<T*>& list, T& member) {
    // The last member takes the freed slot: removing slot 1 of 5 moves the member at 4 to 1 and
    // leaves slots 0 to 3 filled. List order is therefore not kept, and the member must be in the
    // list, as its slot is not checked.
    T* last = list.back();
    list[member.slot] = last;
    last->slot = member.slot;
    list.pop_back();
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    Insert(bodies, body);
    // Room for the contacts a step can raise among the bodies, so a crowded step of the race
    // takes nothing from the heap to deliver them.
    queued.reserve(bodies.size() * contactsPerBody);
}
void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) { Erase(bodies, body); }
void PhysicsWorld2D::AddCollider(Collider2D& collider) { Insert(colliders, collider); }
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) { Erase(colliders, collider); }

// ---- layer matrix ----

void PhysicsWorld2D::SetCollides(int layerA, int layerB, bool collide) {
    // Writes both halves of the matrix, for layers 2 and 5 bit 5 of entry 2 and bit 2 of entry 5,
    // since Collides reads only one of them. Layers must be 0 to 31; a wider shift is undefined.
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (collide) {
        collisionMasks[layerA] |= bitB;
        collisionMasks[layerB] |= bitA;
    } else {
        collisionMasks[layerA] &= ~bitB;
        collisionMasks[layerB] &= ~bitA;
    }
    RefilterAll();
}

void PhysicsWorld2D::SetMatrix(const std::array<uint32_t, 32>& masks) {
    collisionMasks = masks;
    RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : colliders) {
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Uses the layer copied into the collider, not the object's own, so a layer change counts from
    // the next SyncBeforeStep.
    return Collides(ColliderOf(*fixtureA)->layer, ColliderOf(*fixtureB)->layer);
}

// ---- Box2D callbacks: record only; nothing of the game runs inside the step ----

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Pending p;
    p.a = ColliderOf(*fa);
    p.b = ColliderOf(*fb);
    p.generationA = p.a->generation;
    p.generationB = p.b->generation;
    if (fa->IsSensor() || fb->IsSensor()) {
        p.kind = Pending::Kind::TriggerEnter;
    } else {
        // Begin runs while contacts are updated, before the solver: these are the approach speeds.
        p.kind = Pending::Kind::Collision;
        p.velocityA = ToVector(fa->GetBody()->GetLinearVelocity());
        p.velocityB = ToVector(fb->GetBody()->GetLinearVelocity());
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        p.normal = ToDirection(manifold.normal);
        p.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < p.pointCount; ++i) p.points[i] = ToVector(manifold.points[i]);
    }
    (isStepping ? queued : immediate).push_back(std::move(p));
}

void PhysicsWorld2D::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // Only pairs with a sensor have an exit notice. Box2D also calls this when a fixture or body
    // is destroyed or disabled outside a step, which is how exits get into `immediate`.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Pending p;
    p.kind = Pending::Kind::TriggerExit;
    p.a = ColliderOf(*fa);
    p.b = ColliderOf(*fb);
    p.generationA = p.a->generation;
    p.generationB = p.b->generation;
    (isStepping ? queued : immediate).push_back(std::move(p));
}

// ---- the step ----

void PhysicsWorld2D::Simulate(float seconds) {
    if (isDelivering) {
        Log::Error("Physics2D: Simulate was called from a physics notification; the step is skipped");
        return;
    }
    // Written so that NaN is refused as well as zero and negatives; SyncBeforeStep divides by this
    // value.
    if (!(seconds > 0)) return;
    SyncBeforeStep(seconds);
    isStepping = true;
    world->Step(seconds, velocityIterations, positionIterations);
    isStepping = false;
    SyncAfterStep();
    DeliverQueued();
}

void PhysicsWorld2D::DeliverQueued() {
    isDelivering = true;
    // The list cannot grow under this loop: contacts that handlers end go to `immediate`, as
    // isStepping is false, and Simulate refuses to run while isDelivering is set.
    for (const Pending& p : queued) Deliver(p, true);
    queued.clear();
    isDelivering = false;
}

// Game code may have moved transforms, changed layers or asked for kinematic moves since
// the last step; the bodies take that on now.
void PhysicsWorld2D::SyncBeforeStep(float seconds) {
    for (Rigidbody2D* rb : bodies) {
        b2Body& body = *rb->body;
        const Transform& t = rb->GetTransform();
        const Vector3 p = t.Position();
        const std::optional<float> turned = rb->syncedTurn.Take(t.Rotation());
        if (p.x != rb->syncedPosition.x || p.y != rb->syncedPosition.y || turned) {
            // An untouched turn keeps the body's own (unwrapped) angle.
            body.SetTransform(ToB2(Vector2(p.x, p.y)), turned ? *turned : body.GetAngle());
            body.SetAwake(true);
            rb->syncedPosition = Vector2(p.x, p.y);
        }
        // The velocity that covers the distance in exactly this step: 0.5 units in 0.02 s needs 25
        // units per second. It is measured after the teleport above, so a transform moved before
        // the same step does not throw it off. SyncAfterStep puts the body's own velocity back.
        if (rb->hasMoveTarget) {
            rb->velocityBeforeMove = ToVector(body.GetLinearVelocity());
            const Vector2 to = rb->moveTarget - ToVector(body.GetPosition());
            body.SetLinearVelocity(ToB2(to / seconds));
            body.SetAwake(true);
        }
        if (rb->hasRotationTarget) {
            rb->angularVelocityBeforeMove = body.GetAngularVelocity();
            // Not wrapped to the shorter way round: from 350 to 10 degrees the body turns back by
            // 340.
            body.SetAngularVelocity((rb->rotationTarget - body.GetAngle()) / seconds);
            body.SetAwake(true);
        }
    }
    for (Collider2D* c : colliders) {
        const int layer = c->GetGameObject().Layer();
        if (layer != c->layer) {
            c->layer = layer;
            for (b2Fixture* f : c->fixtures) f->Refilter();
            // Box2D does not update a contact while neither body is awake, so a sleeping body
            // would miss what it may now touch. front() relies on a listed collider having at
            // least one fixture.
            c->fixtures.front()->GetBody()->SetAwake(true);
        }
        if (!c->staticBody) continue;
        const Transform& t = c->GetTransform();
        const Vector3 p = t.Position();
        const std::optional<float> turned = c->syncedTurn.Take(t.Rotation());
        if (p.x != c->syncedPosition.x || p.y != c->syncedPosition.y || turned) {
            c->staticBody->SetTransform(ToB2(Vector2(p.x, p.y)), c->syncedTurn.Angle());
            c->syncedPosition = Vector2(p.x, p.y);
        }
    }
}

// Transforms take their bodies' placement.
void PhysicsWorld2D::SyncAfterStep() {
    for (Rigidbody2D* rb : bodies) {
        b2Body& body = *rb->body;
        if (rb->hasMoveTarget) {
            // Puts the body exactly on its target even where contacts or the solver's step limit
            // held it short, and the next line drops whatever velocity the step gave it.
            body.SetTransform(ToB2(rb->moveTarget), body.GetAngle());
            body.SetLinearVelocity(ToB2(rb->velocityBeforeMove));
            rb->hasMoveTarget = false;
        }
        if (rb->hasRotationTarget) {
            body.SetTransform(body.GetPosition(), rb->rotationTarget);
            body.SetAngularVelocity(rb->angularVelocityBeforeMove);
            rb->hasRotationTarget = false;
        }
        if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
        WriteTransform(rb->GetTransform(), body, rb->syncedPosition, rb->syncedTurn);
    }
}

// ---- delivery ----

template <class Call>
void PhysicsWorld2D::SendToSide(Collider2D& own, Call&& call) {
    // `snapshots` is a deque because a handler can cause a nested delivery that adds a level here
    // while an outer call still refers to its own; growing a vector would move that one away.
    if (snapshotDepth == snapshots.size()) snapshots.emplace_back().reserve(componentsPerSide);
    std::vector<Ref<Component>>& targets = snapshots[snapshotDepth++];
    targets.clear();
    const GameObject& object = own.GetGameObject();
    for (const auto& c : object.Components()) targets.emplace_back(c.get());
    // A collider on a child object also reports to the components of the body that carries it;
    // when both share one object, its components hear once.
    if (Rigidbody2D* rb = own.attached; rb && &rb->GetGameObject() != &object) {
        for (const auto& c : rb->GetGameObject().Components()) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& target : targets) {
        if (Component* c = target.Get()) call(*c);
    }
    targets.clear();
    --snapshotDepth;
}

void PhysicsWorld2D::Deliver(const Pending& pending, bool isQueued) {
    // Each side is checked again before it hears: the other side's handler may have
    // destroyed or rebuilt either collider. A collider that has left the world hears
    // nothing more, but the colliders it touched hear of its leaving.
    auto valid = [&] {
        Collider2D* a = pending.a.Get();
        Collider2D* b = pending.b.Get();
        if (!a || !b) return false;
        return !isQueued || (a->generation == pending.generationA && b->generation == pending.generationB &&
                             a->IsInWorld() && b->IsInWorld());
    };
    for (int side = 0; side < 2; ++side) {
        if (!valid()) return;
        Collider2D& own = side == 0 ? *pending.a.Get() : *pending.b.Get();
        Collider2D& other = side == 0 ? *pending.b.Get() : *pending.a.Get();
        if (!own.IsInWorld()) continue;
        switch (pending.kind) {
        case Pending::Kind::Collision: {
            Collision2D collision;
            collision.Collider = &other;
            collision.Rigidbody = other.attached;
            collision.OwnCollider = &own;
            // The other's velocity minus the own: if a stands still and b comes at (-5, 0), a
            // hears (-5, 0) and b hears (5, 0). The normal below is flipped for a, so each side
            // gets it pointing toward itself.
            collision.RelativeVelocity =
                side == 0 ? pending.velocityB - pending.velocityA : pending.velocityA - pending.velocityB;
            collision.Normal = side == 0 ? -pending.normal : pending.normal;
            collision.PointCount = pending.pointCount;
            for (int i = 0; i < pending.pointCount; ++i) collision.Points[i] = pending.points[i];
            SendToSide(own, [&](Component& c) { World::SendCollisionEnter2D(c, collision); });
            break;
        }
        case Pending::Kind::TriggerEnter:
            SendToSide(own, [&](Component& c) { World::SendTriggerEnter2D(c, other); });
            break;
        case Pending::Kind::TriggerExit:
            SendToSide(own, [&](Component& c) { World::SendTriggerExit2D(c, other); });
            break;
        }
    }
}

void PhysicsWorld2D::DeliverImmediate() {
    if (immediate.empty()) return;
    // Handlers may raise more (by disabling other colliders); those are delivered by the
    // call that raised them, so this batch is taken out first.
    std::vector<Pending> batch;
    batch.swap(immediate);
    for (const Pending& p : batch) Deliver(p, false);
    // If handlers left entries in the list, it must stay as it is; otherwise the emptied batch
    // hands its storage back.
    if (immediate.empty()) {
        batch.clear();
        immediate.swap(batch);  // keep the capacity
    }
}
