// engine/audio/StepSequencer.cpp — the step syntax of the music loops.
#include "engine/audio/StepSequencer.h"

#include <cmath>
#include <fmt/format.h>

namespace {

// Turns one bar of step text into timed notes: the text is cut into one token per step, and
// ParseBar walks the tokens and appends notes, looking up pitches by name. Text without a space is
// cut into characters, so "x.x-" is four steps. A single space anywhere makes spaces the
// separators, and a run of them counts as one.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    if (text.find(' ') == std::string_view::npos) {
        for (std::size_t i = 0; i < text.size(); ++i) tokens.push_back(text.substr(i, 1));
        return tokens;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

}  // namespace

std::optional<float> StepSequencer::NoteFrequency(std::string_view name) {
    static constexpr int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = offsets[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must end the name. The length test comes first, because in "C#" the
    // index already stands at the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. A flat may cross the octave: Cb4 gives 59, the same
    // as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

// Appends to the notes already in the list, with steps counted from this bar's start. On failure,
// notes from steps before the fault stay in the list.
bool StepSequencer::ParseBar(std::string_view text, int steps, float trackFrequency, std::vector<StepNote>& out,
                             std::string& error) {
    const std::vector<std::string_view> tokens = Tokens(text);
    if (static_cast<int>(tokens.size()) != steps) {
        error = fmt::format("bar \"{}\" has {} steps, expected {}", text, tokens.size(), steps);
        return false;
    }
    std::size_t lastOnset = out.size();  // notes of the latest step, which "-" lengthens
    std::size_t lastEnd = out.size();
    for (int step = 0; step < steps; ++step) {
        std::string_view token = tokens[static_cast<std::size_t>(step)];
        if (token == ".") continue;
        if (token == "-") {
            for (std::size_t k = lastOnset; k < lastEnd; ++k) {
                // Only a note that reaches this step grows. In "x-.-" the first dash makes it two
                // steps long; the second finds 0 + 2, not 3, and changes nothing. A dash opening
                // the bar has an empty range.
                if (out[k].Step + out[k].Steps == step) ++out[k].Steps;
            }
            continue;
        }
        lastOnset = out.size();
        if (token == "x" || token == "X" || token == "o") {
            out.push_back({step, 1, trackFrequency, token == "X" ? 1.0f : token == "x" ? 0.8f : 0.45f});
            lastEnd = out.size();
            continue;
        }
        float velocity = 0.8f;
        // The accent is taken off before the chord is split, so in "C4+E4!" it sets the velocity
        // of both notes.
        if (token.back() == '!' || token.back() == '?') {
            velocity = token.back() == '!' ? 1.0f : 0.5f;
            token.remove_suffix(1);
        }
        for (;;) {
            // Without a plus the position is npos and the name is the whole rest of the token,
            // which ends the loop below.
            const std::size_t plus = token.find('+');
            const std::string_view name = token.substr(0, plus);
            const std::optional<float> frequency = NoteFrequency(name);
            if (!frequency) {
                error = fmt::format("step {} of bar \"{}\": \"{}\" is not a note", step + 1, text, name);
                return false;
            }
            out.push_back({step, 1, *frequency, velocity});
            if (plus == std::string_view::npos) break;
            token.remove_prefix(plus + 1);
        }
        lastEnd = out.size();
    }
    return true;
}
