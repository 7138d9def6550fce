// engine/ui/Fonts.cpp — the default font and where it is looked for.
#include "engine/ui/Fonts.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <memory>

namespace {

// Holds one process-wide interface font, built at first request from a list of candidate files and
// owned by a function-local static. Default searches once and keeps the outcome, null included,
// until SetCandidates supplies another list and resets the search.
std::vector<std::string> DebianFonts() {
    return {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
}

struct FontState {
    std::vector<std::string> candidates = DebianFonts();
    std::unique_ptr<Font> font;
    bool searched = false;
};

FontState& S() {
    static FontState state;
    return state;
}

}  // namespace

Font* Fonts::Default() {
    FontState& s = S();
    if (!s.searched) {
        s.searched = true;
        std::vector<std::string> present;
        for (const std::string& path : s.candidates) {
            // With an error code, a path that cannot be examined counts as absent instead of
            // throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) present.push_back(path);
        }
        s.font = Font::Open(present);
        if (s.font) {
            Log::Info("Fonts: interface font {}", s.font->Path());
        } else {
            Log::Error("Fonts: no interface font found (install fonts-comfortaa or fonts-dejavu-core); texts stay blank");
        }
    }
    return s.font.get();
}

std::vector<std::string> Fonts::DefaultCandidates() { return DebianFonts(); }

void Fonts::SetCandidates(std::vector<std::string> paths) {
    FontState& s = S();
    s.candidates = std::move(paths);
    // Destroys the font, so pointers from an earlier Default(), and glyphs or pages reached
    // through them, must not be used afterwards.
    s.font.reset();
    s.searched = false;
}
