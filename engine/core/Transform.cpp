// engine/core/Transform.cpp — world placement from the local values, cached until a
// local value above or at this object changes; re-parenting.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

// Keeps each object's placement as local values and derives world matrix, world rotation and
// inverse from them on demand. A setter stores the local value and marks the object and its
// descendants dirty; the next world read goes through Refresh, which first brings the parents up
// to date and then combines. World-space setters convert into the parent's space and end in the
// local setters, so local values are the only lasting state. SetParent moves ownership between
// child lists or scene roots, then marks the cache dirty and may run activation hooks.
void Transform::MarkDirty() {
    if (isDirty) return;  // a dirty transform's descendants are dirty already
    isDirty = true;
    GameObject& go = GetGameObject();
    for (size_t i = 0; i < go.ChildCount(); ++i) go.Child(i)->GetTransform().MarkDirty();
}

void Transform::Refresh() const {
    if (!isDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (const Transform* parent = Parent()) {
        // Asking the parent refreshes it first, up to the root, so a clean transform has clean
        // ancestors. MarkDirty's early return depends on that.
        world = parent->LocalToWorldMatrix() * local;
        // Rotation is composed from quaternions rather than read back from the matrix, where scale
        // is mixed in.
        worldRotation = parent->Rotation() * localRotation;
    } else {
        world = local;
        worldRotation = localRotation;
    }
    isDirty = false;
    // The inverse is only flagged here; WorldToLocalMatrix computes it on first use, so objects
    // nobody asks for it never pay for the inversion.
    isInverseStale = true;
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalizing on every store keeps rounding errors from building up when Rotate multiplies
    // onto the stored value again and again.
    localRotation = value.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition = position;
    localRotation = rotation.Normalized();
    MarkDirty();
}

// The reference is to the cache itself: after a change, the next refresh overwrites what it shows.
// Copy the matrix to keep an old placement.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return world;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    Refresh();
    if (isInverseStale) {
        worldInverse = world.Inverse();
        isInverseStale = false;
    }
    return worldInverse;
}

Vector3 Transform::Position() const {
    Refresh();
    const Vector4 column = world.GetColumn(3);
    return Vector3(column.x, column.y, column.z);
}

Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation;
}

// Multiplies per axis up the parent chain on each call, without caching: local (1, 3, 1) under a
// parent of scale (2, 2, 2) gives (2, 6, 2).
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

// The parent's inverse removes its scale too: under an unrotated parent at x = 10 with scale 2,
// world x = 14 is stored as local x = 2.
void Transform::SetPosition(const Vector3& value) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse must stand on the left; swapping
    // the factors gives a different rotation.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    const Transform* parent = Parent();
    if (parent) {
        SetLocalPositionAndRotation(parent->InverseTransformPoint(position), Quaternion::Inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - Position();
    // The limit is on the squared length, so a target closer than 1e-6 units gives no usable
    // direction and the rotation stays as it is.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& offset, bool inWorldSpace) {
    // TransformDirection only rotates, so a local offset follows the object's own axes but keeps
    // its length whatever the scale.
    SetPosition(Position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(delta * Rotation());
    } else {
        SetLocalRotation(localRotation * delta);
    }
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformVector(const Vector3& local) const { return LocalToWorldMatrix().MultiplyVector(local); }

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    return WorldToLocalMatrix().MultiplyVector(worldVector);
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return t;
}

size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
    if (index >= ChildCount()) return nullptr;
    return &GetGameObject().Child(index)->GetTransform();
}

// An empty path returns this transform. The first sibling with a matching name is taken without
// backtracking: if two children are named "a" and only the second holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (size_t i = 0; i < at->ChildCount(); ++i) {
            if (at->GetChild(i)->GetGameObject().Name() == name) {
                next = at->GetChild(i);
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // For "arm/hand" the first pass looks up "arm" and leaves "hand"; the second finds no
        // slash and empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// The walk starts at this transform, so an object counts as a child of itself. SetParent relies on
// that to refuse parenting an object to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

size_t Transform::SiblingIndex() const {
    GameObject& go = GetGameObject();
    if (GameObject* parent = go.Parent()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i) == &go) return i;
        }
    } else if (Scene* scene = go.GetScene()) {
        return scene->RootIndex(go);
    }
    // Also the answer for an object with neither parent nor scene, so 0 alone does not prove it is
    // first in a list.
    return 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = GetGameObject();
    GameObject* target = newParent ? &newParent->GetGameObject() : nullptr;
    if (target == go.parent) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Transform: cannot parent '{}' under its own descendant '{}'", go.Name(), target->Name());
        return;
    }
    // Taken before the links change, since these getters go through Parent() and would afterwards
    // measure against the new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    Scene* scene = go.GetScene();
    auto& from = go.parent ? go.parent->children : scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
    // Ownership is taken out before the erase; erasing a pointer that still owned the object would
    // destroy it, and this transform with it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (target) {
        target->children.push_back(std::move(owned));
        go.parent = target;
        // Only roots keep a scene pointer here; a child is reached through its parent.
        go.scene = nullptr;
    } else {
        scene->roots.push_back(std::move(owned));
        go.parent = nullptr;
        go.scene = scene;
    }
    isDirty = false;  // force the walk below to reach the children
    MarkDirty();
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        const Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes local 3. A zero parent scale cannot
        // be divided out, so the world value is stored unchanged.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale(Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)));
    }
    const bool wasActive = go.ActiveInHierarchy();
    go.UpdateActiveInHierarchy();
    // Last, because this can run Awake, OnEnable or OnDisable, and those hooks should see the
    // finished hierarchy and placement.
    if (wasActive != go.ActiveInHierarchy()) World::OnActiveChanged(go, wasActive);
}
