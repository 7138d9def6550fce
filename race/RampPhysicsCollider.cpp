// race/RampPhysicsCollider.cpp — the ramp area's pool callbacks.
#include "race/RampPhysicsCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"

// The pool's hand-out and give-back switch the whole object, and its box trigger with it, on and
// off.
BoxCollider2D* RampPhysicsCollider::Collider() const { return GetComponent<BoxCollider2D>(); }

void RampPhysicsCollider::OnInstantiated() { GetGameObject().SetActive(true); }

void RampPhysicsCollider::OnDestroyed() { GetGameObject().SetActive(false); }
