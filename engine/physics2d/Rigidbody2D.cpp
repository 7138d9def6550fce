// engine/physics2d/Rigidbody2D.cpp — a Box2D body kept in step with its component's settings
// and its object's transform.
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

#include <cmath>

namespace {

// Gives a component's settings and motion a Box2D body while it is enabled. Settings are stored in
// fields and passed on when a body exists, so those made while disabled take effect when OnEnable
// creates the body. Velocities live in the body while there is one and in the fields otherwise,
// with CaptureState copying them over before the body goes. A change that makes Box2D recompute
// mass is followed by ApplyMass, and one that can end contacts by DeliverImmediate.
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Refuses values the solver cannot take, keeping the old one.
bool Accept(float value, float minimum, bool inclusive, const char* what, const Rigidbody2D& rb) {
    // isfinite turns away NaN and infinity, and inclusive decides the limit itself: a drag of 0
    // passes, a mass of 0 does not.
    const bool ok = std::isfinite(value) && (inclusive ? value >= minimum : value > minimum);
    if (!ok) {
        Log::Warning("Rigidbody2D: {} of '{}' must be {} {}; {} is ignored", what, rb.GetGameObject().Name(),
                     inclusive ? "at least" : "above", minimum, value);
    }
    return ok;
}

}  // namespace

// ---- entering and leaving the world ----

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    const Transform& t = GetTransform();
    const Vector3 p = t.Position();
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = ::ToB2(Vector2(p.x, p.y));
    def.angle = PlaneAngle(t.Rotation());
    def.linearVelocity = ::ToB2(velocity);
    def.angularVelocity = angularVelocity;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.enabled = simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = w.World().CreateBody(&def);
    syncedPosition = Vector2(p.x, p.y);
    syncedTurn.Set(t.Rotation(), def.angle);
    w.AddBody(*this);
    Physics2D::Install();

    // Colliders that were waiting for this body, and those it now carries instead of a
    // farther body or their own static one.
    const std::vector<Collider2D*> found = GetGameObject().GetComponentsInChildren<Collider2D>();
    const std::vector<Ref<Collider2D>> candidates(found.begin(), found.end());
    for (const Ref<Collider2D>& c : candidates) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Colliders already assigned to this body, as after a disable and enable, only need their
        // shapes; others move here if this is the nearest body at or above them. A collider under
        // a nearer body fits neither case and stays.
        if (c->attached == this) {
            if (!c->IsInWorld()) c->Build();
        } else if (c->GetComponentInParent<Rigidbody2D>() == this) {
            c->Reattach();
        }
    }
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!body) return;
    // Must come before DestroyBody: OnEnable starts the next body with these velocities.
    CaptureState();
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    for (Collider2D* c : colliders) c->Unbuild();
    w.World().DestroyBody(body);
    body = nullptr;
    hasMoveTarget = hasRotationTarget = false;
    w.RemoveBody(*this);
    // Comes last, so that handlers of the trigger exits raised above find this body already out of
    // the world and the list.
    w.DeliverImmediate();
}

// Colliders it carried (still enabled) fall to the next body up, or become static.
void Rigidbody2D::OnDestroy() {
    // A copy, so the loop does not depend on `colliders` staying as it is while Reattach runs.
    std::vector<Ref<Collider2D>> carried(colliders.begin(), colliders.end());
    for (const Ref<Collider2D>& c : carried) {
        if (c && c->IsActiveAndEnabled()) c->Reattach();
    }
}

void Rigidbody2D::CaptureState() {
    velocity = ::ToVector(body->GetLinearVelocity());
    angularVelocity = body->GetAngularVelocity();
}

// The colliders' areas set the centre of mass and how inertia is shared; the mass is ours.
void Rigidbody2D::ApplyMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Brings back the mass worked out from the fixtures, so that the scaling below does not start
    // from an earlier override.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0) {
        const float aroundCentre = (data.I - data.mass * b2Dot(data.center, data.center)) * (mass / data.mass);
        data.I = aroundCentre > 0 ? aroundCentre + mass * b2Dot(data.center, data.center) : 0;
    } else {
        data.center.SetZero();
        data.I = 0;  // nothing solid to turn: the body keeps its angle
    }
    data.mass = mass;
    body->SetMassData(&data);
}

// ---- settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (!body) return;
    body->SetType(ToB2(type));
    // SetType recomputes the mass from the fixtures and drops the body's contacts, hence this call
    // and the next.
    ApplyMass();
    PhysicsWorld2D::Get().DeliverImmediate();
}

void Rigidbody2D::SetMass(float value) {
    if (!Accept(value, 0, false, "mass", *this)) return;
    mass = value;
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float value) {
    if (!Accept(value, 0, true, "linear drag", *this)) return;
    linearDrag = value;
    if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!Accept(value, 0, true, "angular drag", *this)) return;
    angularDrag = value;
    if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) return;
    if (body && value != gravityScale) {
        body->SetGravityScale(value);
        body->SetAwake(true);  // a body asleep under no gravity would not notice
    }
    gravityScale = value;
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (!body) return;
    body->SetEnabled(value);
    PhysicsWorld2D::Get().DeliverImmediate();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (!body) return;
    // Box2D recomputes the mass from the fixtures here, so ours has to be set again.
    body->SetFixedRotation(value);
    ApplyMass();
}

// ---- motion ----

Vector2 Rigidbody2D::Velocity() const { return body ? ::ToVector(body->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(Vector2 value) {
    if (body) {
        body->SetLinearVelocity(::ToB2(value));
        if (value.SqrMagnitude() > 0) body->SetAwake(true);
    } else {
        velocity = value;
    }
}

float Rigidbody2D::AngularVelocity() const {
    return (body ? body->GetAngularVelocity() : angularVelocity) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    const float radians = degreesPerSecond * Mathf::Deg2Rad;
    if (body) {
        body->SetAngularVelocity(radians);
        if (radians != 0) body->SetAwake(true);
    } else {
        angularVelocity = radians;
    }
}

Vector2 Rigidbody2D::Position() const {
    if (body) return ::ToVector(body->GetPosition());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return (body ? body->GetAngle() : PlaneAngle(GetTransform().Rotation())) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 value) {
    if (!body) {
        const Vector3 p = GetTransform().Position();
        GetTransform().SetPosition(Vector3(value.x, value.y, p.z));
        return;
    }
    body->SetTransform(::ToB2(value), body->GetAngle());
    body->SetAwake(true);
    // Writes the transform now rather than after the next step, and records it as synced so that
    // step does not take it for a move by game code.
    WriteTransform(GetTransform(), *body, syncedPosition, syncedTurn);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!body) {
        GetTransform().SetRotation(Quaternion::AngleAxis(degrees, Vector3::Forward()));
        return;
    }
    body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
    body->SetAwake(true);
    WriteTransform(GetTransform(), *body, syncedPosition, syncedTurn);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!body) return;
    // Only noted here; the next Simulate carries it out, a later call before then replaces it, and
    // disabling the body drops it.
    moveTarget = position;
    hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body) return;
    rotationTarget = degrees * Mathf::Deg2Rad;
    hasRotationTarget = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body) return;
    // An impulse changes the velocity at once, while a force is gathered and acts over the next
    // step; `true` wakes the body.
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(::ToB2(force), true);
    } else {
        body->ApplyForceToCenter(::ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(::ToB2(force), ::ToB2(worldPoint), true);
    } else {
        body->ApplyForce(::ToB2(force), ::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        // The length factor applies twice, once for the arm and once for the force: a torque of 8
        // becomes 2.
        body->ApplyAngularImpulse(ToB2Torque(torque), true);
    } else {
        body->ApplyTorque(ToB2Torque(torque), true);
    }
}

// ---- frame ----

Vector2 Rigidbody2D::Up() const {
    const float a = Rotation() * Mathf::Deg2Rad;
    return {-std::sin(a), std::cos(a)};
}

Vector2 Rigidbody2D::Right() const {
    const float a = Rotation() * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    // Turns and shifts but does not scale: with the body at (3, 0) turned 90 degrees, Right is (0,
    // 1) and Up is (-1, 0), so local (2, 0) lands on (3, 2).
    return Position() + Right() * localPoint.x + Up() * localPoint.y;
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    // The inverse of GetRelativePoint: for that body and the point (3, 2), d is (0, 2), whose
    // parts along Right and Up give back (2, 0).
    const Vector2 d = worldPoint - Position();
    return {Vector2::Dot(d, Right()), Vector2::Dot(d, Up())};
}

// ---- sleep ----

bool Rigidbody2D::IsSleeping() const { return body && !body->IsAwake(); }
void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and gathered forces of a body put to sleep.
    if (body) body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
}
