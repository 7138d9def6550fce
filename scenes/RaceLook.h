// scenes/RaceLook.h — how the race's pieces are drawn: a racer in its striped tube with its water
// trails and spray, a wedge-shaped water ramp, and a glowing booster pad with chevrons. Meshes
// and materials are made once and shared; the skins of a later step dress the racers over this.
#pragma once

struct MovementSettings;
class GameObject;
class Prefab;
class Transform;

class RaceLook {
public:
    // Gives a racer object its tube, rider, trails, spray and back-bump burst, and points its
    // movement's settings at them. The object's origin is the tube's underside.
    static void DressRacer(GameObject& racer, MovementSettings& settings);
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
