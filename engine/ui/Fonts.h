// engine/ui/Fonts.h — finds the interface's typeface at start-up: a bold rounded face
// (Comfortaa Bold) with DejaVu Sans for the glyphs it lacks, or DejaVu Sans Bold alone.
// Without any, texts measure and draw nothing, and one error says so.
#pragma once

#include "engine/ui/Font.h"

#include <string>
#include <vector>

class Fonts {
public:
    // The default font, opened at first use; null when no candidate could be opened.
    static Font* Default();
    // Replaces the candidate files (the first that opens is the main face; the later
    // ones that open supply missing glyphs) and forgets the font opened so far.
    static void SetCandidates(std::vector<std::string> paths);
    // The files searched unless SetCandidates says otherwise: Debian's Comfortaa and DejaVu.
    static std::vector<std::string> DefaultCandidates();
};
