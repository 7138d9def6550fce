// devtools/FrameOverlay.h — frames per second, the phases of the newest frame and a graph of the
// last seconds of frame times split by phase, with the 3D world's draw calls and triangles.
#pragma once

class FrameOverlay {
public:
    // Draws the overlay while the tuning's ShowFPS is on (inside the ImGui frame).
    static void Draw();
};
