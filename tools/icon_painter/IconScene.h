// tools/icon_painter/IconScene.h — the picture the application icon is made from: the player's
// first racer in its striped tube on the pool's rippled water, lit by the sun, seen from above
// and ahead so that the ring of the tube and the rider's face read at a glance.
#pragma once

class IconScene {
public:
    // Builds the racer, the water, the sun and the camera in the active scene. False (after
    // logging) when the skin catalogue or the world's look cannot be read.
    static bool Build();
};
