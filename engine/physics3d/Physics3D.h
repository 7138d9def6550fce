// engine/physics3d/Physics3D.h — the 3D trigger volumes. Once per fixed step, right after the
// 2D plane's step, every enabled sphere volume is tested against every enabled box volume
// whose object's layer collides with its own in the project's layer matrix (the same one as
// the 2D plane, Physics2D). A sphere that has come to overlap a box (touching counts) makes
// both sides hear OnTriggerEnter, once: the box's object's components with the sphere, the
// sphere's object's components with the box. It can enter again after it has left. There is
// no exit notification. Nothing is allocated per step.
#pragma once

class BoxTriggerVolume;
class SphereTriggerVolume;

class Physics3D {
public:
    // Adds the test to the loop's physics phase, after the 2D plane's step (once; an enabled
    // volume does it on its own).
    static void Install();
    // One round of tests and their notifications; the loop calls it. Not from a notification.
    static void Simulate();

private:
    friend class BoxTriggerVolume;
    friend class SphereTriggerVolume;

    static void Add(BoxTriggerVolume& box);
    static void Remove(BoxTriggerVolume& box);
    static void Add(SphereTriggerVolume& sphere);
    static void Remove(SphereTriggerVolume& sphere);
};
