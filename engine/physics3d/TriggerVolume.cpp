// engine/physics3d/TriggerVolume.cpp — placement of a volume, and the two kinds entering and
// leaving the list of enabled volumes.
#include "engine/physics3d/TriggerVolume.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/SphereTriggerVolume.h"

Vector3 TriggerVolume::WorldCenter() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * center;
}

void BoxTriggerVolume::OnEnable() { Physics3D::Add(*this); }
void BoxTriggerVolume::OnDisable() { Physics3D::Remove(*this); }
void SphereTriggerVolume::OnEnable() { Physics3D::Add(*this); }
void SphereTriggerVolume::OnDisable() { Physics3D::Remove(*this); }
