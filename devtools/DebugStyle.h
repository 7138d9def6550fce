// devtools/DebugStyle.h — the tools' ImGui look, in the colours of the game's screens, and the
// typeface they use.
#pragma once

#include <string>

class DebugStyle {
public:
    static constexpr float FontSize = 15;  // window points

    // The game's rounded typeface, else DejaVu Sans; empty when neither is installed.
    static std::string FontPath();
    // Rounded panels, ink on pale blue, sky-blue headers and buttons, orange grabs.
    static void Apply();
};
