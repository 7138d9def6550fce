// devtools/RacePlaneOverlay.h — the race as the 2D physics plane has it, around the player: the
// band's edges, the racer bodies, the water-ramp trigger areas and the boosters.
#pragma once

class RacePlaneOverlay {
public:
    // Draws the plane while its switch is on and a race is loaded (inside the ImGui frame).
    static void Draw();
};
