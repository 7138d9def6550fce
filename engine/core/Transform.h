// engine/core/Transform.h — placement of a game object: local position, rotation and scale
// relative to its parent, the world placement derived from them, and the hierarchy.
// World units; rotations are left-handed quaternions (x right, y up, z forward).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // The world scale, exact without rotated non-uniform scale above this object.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Turns the object so that its forward points along `forward`.
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::Up())); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void Translate(const Vector3& offset, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);

    const Matrix4x4& LocalToWorldMatrix() const;
    // Kept with the world matrix: racers and effects are placed in world space every frame
    // under parents that rarely move.
    const Matrix4x4& WorldToLocalMatrix() const;

    // Points get position, rotation and scale; directions only rotation; vectors rotation
    // and scale.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    Transform* Parent() const;
    // Re-parents (null: a root of the object's scene). With worldPositionStays the world
    // placement is kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    // The direct child of this name, or a path "a/b/c" of names; null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    size_t SiblingIndex() const;

private:
    friend class GameObject;
    Transform() = default;
    void MarkDirty();
    void Refresh() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    mutable Matrix4x4 world;
    mutable Quaternion worldRotation;
    mutable Matrix4x4 worldInverse;
    mutable bool isDirty = true;
    mutable bool isInverseStale = true;
};
