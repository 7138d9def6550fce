// race/IRacerOverlay.h — the red overlay over a racer's tube, as its movement flashes it after a
// back bump. The racer's looks (racers/Character) implement it on the racer's object.
#pragma once

class IRacerOverlay {
public:
    virtual ~IRacerOverlay() = default;

    // The overlay in red with this alpha (0 clears it). Called every frame of a flash, so an
    // implementation allocates nothing.
    virtual void SetOverlayMaterialColor(float alpha) = 0;
};
