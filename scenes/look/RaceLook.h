// scenes/look/RaceLook.h — how the race's pieces are drawn: where a racer's wakes, spray and back-bump
// puff go (the effects are the effect library's, its tube and rider the character look's), a
// wedge-shaped water ramp, and a glowing booster pad with chevrons. Meshes and materials are made
// once and shared.
#pragma once

struct MovementSettings;
class GameObject;
class Prefab;
class Transform;

class RaceLook {
public:
    // Gives a racer object its wakes, the spray behind its tube and the back-bump puff, and points
    // its movement's settings at them. `tube` is the object path movement turns.
    static void AddRacerEffects(GameObject& racer, GameObject& tube, MovementSettings& settings);
    // The ramp's wedge, rising 2.6 units over the 4 units of its trigger area down the slide;
    // the returned object is to be kept on the surface (SlideElement::SetSurfaceLook).
    static Transform& AddRampLook(Transform& ramp);
    // The booster's glowing pad with three chevrons pointing down the slide; kept on the
    // surface like the ramp's.
    static Transform& AddBoosterLook(Transform& booster);
    // One chevron, lying in its xy plane and pointing toward -y (a booster arrow placer turns it
    // onto the pad).
    static const Prefab& BoosterArrow();
};
