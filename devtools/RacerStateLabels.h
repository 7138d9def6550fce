// devtools/RacerStateLabels.h — over each racer: its type, its last decision, its wanted speed and
// its place.
#pragma once

class RacerStateLabels {
public:
    // Draws the labels while their switch is on (inside the ImGui frame).
    static void Draw();
};
