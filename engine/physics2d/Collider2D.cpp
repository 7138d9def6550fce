// engine/physics2d/Collider2D.cpp — a collider's Box2D fixtures: on its body or on a static
// body of its own, rebuilt when its shape changes.
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The collider's frame (its object plus the offset) in the frame of the object carrying the body.
b2Transform PoseIn(const Transform& bodyObject, const Transform& own, Vector2 offset) {
    if (&bodyObject == &own) return b2Transform(ToB2(offset), b2Rot(0));
    const b2Rot ownTurn(PlaneAngle(own.Rotation()));
    const b2Rot bodyTurn(PlaneAngle(bodyObject.Rotation()));
    const Vector3 p = own.Position();
    const Vector3 origin = bodyObject.Position();
    const b2Vec2 inBody = b2MulT(bodyTurn, ToB2(Vector2(p.x - origin.x, p.y - origin.y)));
    const b2Rot turn = b2MulT(bodyTurn, ownTurn);
    return b2Transform(inBody + b2Mul(turn, ToB2(offset)), turn);
}

}  // namespace

int Collider2D::Layer() const { return GetGameObject().Layer(); }

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    Rebuild();
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    Rebuild();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& value) {
    material = value;
    for (b2Fixture* f : fixtures) {
        f->SetFriction(std::max(value.Friction, 0.0f));
        f->SetRestitution(std::max(value.Bounciness, 0.0f));
    }
}

Rect Collider2D::Bounds() const {
    if (fixtures.empty()) {
        const Vector3 p = GetTransform().Position();
        return Rect(p.x, p.y, 0, 0);
    }
    b2AABB all;
    all.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    all.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (const b2Fixture* f : fixtures) {
        const b2Shape& shape = *f->GetShape();
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB box;
            shape.ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // Polygons and edges carry the solver's skin; the bounds are of the shape itself.
            if (shape.GetType() != b2Shape::e_circle) {
                const b2Vec2 skin(shape.m_radius, shape.m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            all.Combine(box);
        }
    }
    const Vector2 lower = ToVector(all.lowerBound);
    const Vector2 upper = ToVector(all.upperBound);
    return Rect::MinMaxRect(lower.x, lower.y, upper.x, upper.y);
}

// ---- life cycle ----

void Collider2D::OnEnable() {
    Attach();
    Build();
}

void Collider2D::OnDisable() {
    Unbuild();
    Detach();
    PhysicsWorld2D::Get().DeliverImmediate();
}

void Collider2D::Rebuild() {
    if (!IsActiveAndEnabled()) return;
    Unbuild();
    Build();
    PhysicsWorld2D::Get().DeliverImmediate();
}

void Collider2D::Reattach() {
    Unbuild();
    Detach();
    Attach();
    Build();
    PhysicsWorld2D::Get().DeliverImmediate();
}

void Collider2D::Attach() {
    attached = GetComponentInParent<Rigidbody2D>();
    if (attached) attached->colliders.push_back(this);
}

void Collider2D::Detach() {
    if (!attached) return;
    std::erase(attached->colliders, this);
    attached = nullptr;
}

// Puts the shape in the world: on the body it belongs to once that body is in the world,
// or on a static body of its own.
void Collider2D::Build() {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    if (attached && !attached->body) return;
    b2Body* body = attached ? attached->body : nullptr;
    if (!body) {
        const Transform& t = GetTransform();
        const Vector3 p = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Vector2(p.x, p.y));
        def.angle = PlaneAngle(t.Rotation());
        staticBody = body = w.World().CreateBody(&def);
        syncedPosition = Vector2(p.x, p.y);
        syncedTurn.Set(t.Rotation(), def.angle);
    }
    b2FixtureDef def;
    def.isSensor = isTrigger;
    def.density = isTrigger ? 0.0f : 1.0f;  // triggers weigh nothing
    def.friction = std::max(material.Friction, 0.0f);
    def.restitution = std::max(material.Bounciness, 0.0f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    layer = GetGameObject().Layer();
    ++generation;
    const b2Transform pose = attached ? PoseIn(attached->GetTransform(), GetTransform(), offset)
                                      : b2Transform(ToB2(offset), b2Rot(0));
    AddShapes(*body, pose, def, fixtures);
    if (fixtures.empty()) {
        if (staticBody) w.World().DestroyBody(staticBody);
        staticBody = nullptr;
        return;
    }
    w.AddCollider(*this);
    if (attached) attached->ApplyMass();
    Physics2D::Install();
}

// Takes the shape out of the world; the caller delivers the trigger exits that raises.
void Collider2D::Unbuild() {
    if (fixtures.empty()) return;
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    w.RemoveCollider(*this);
    if (staticBody) {
        w.World().DestroyBody(staticBody);
        staticBody = nullptr;
    } else {
        b2Body* body = fixtures.front()->GetBody();
        for (b2Fixture* f : fixtures) body->DestroyFixture(f);
        if (attached) attached->ApplyMass();
    }
    fixtures.clear();
}
