// engine/audio/StepSequencer.h — reads a bar of steps ("x..x", "C3 - E3 .", "A3+C4+E4 - - -") into notes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Step syntax: tokens separated by spaces, or one character per step when the text has no
// space (handy for drums). "." rest, "-" holds the notes before it one step longer, "x" the
// track's own note at velocity 0.8, "X" accented (1.0), "o" a ghost (0.45); a note name such as
// "C3", "F#4" or "Bb2", or a chord "A3+C4+E4", at 0.8, with a trailing "!" accented (1.0) or "?"
// soft (0.5).
struct StepNote {
    int Step = 0;   // first step within the bar
    int Steps = 1;  // how many steps it is held
    float Frequency = 0;
    float Velocity = 0.8f;
};

class StepSequencer {
public:
    // Appends the bar's notes to `out`; false with `error` set when the bar does not have
    // `steps` steps or a token is not understood.
    static bool ParseBar(std::string_view text, int steps, float trackFrequency, std::vector<StepNote>& out,
                         std::string& error);

    // "A4" is 440 Hz; octaves as in scientific pitch notation (C4 is middle C).
    static std::optional<float> NoteFrequency(std::string_view name);
};
