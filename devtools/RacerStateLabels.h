// devtools/RacerStateLabels.h — each racer's type, last decision, wanted speed and place: a card
// over the racers near the camera, and a table of the whole field in place order.
#pragma once

class RacerStateLabels {
public:
    // Draws the labels while their switch is on (inside the ImGui frame).
    static void Draw();
};
