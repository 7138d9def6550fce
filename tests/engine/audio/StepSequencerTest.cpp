// The step syntax of the music loops.
#include "engine/audio/StepSequencer.h"

#include <gtest/gtest.h>

namespace {

// Checks how StepSequencer turns note names into frequencies and the text of one bar into
// StepNotes, and what it says about a bar it rejects. A BarCase holds a bar, the number of steps
// it must have and the notes it must give, in order. The bars that parse and the ones that fail
// both go through ParseBar with a track note of 100 Hz.
struct BarCase {
    const char* bar;
    int steps;
    std::vector<StepNote> expected;  // Frequency 0 here means the track's note (100 Hz below)
};

}  // namespace

TEST(StepSequencer, NoteNamesFollowScientificPitch) {
    // The pitches are equal tempered from A4 at 440 Hz: C4 lies 9 semitones lower, and 440 *
    // 2^(-9/12) is 261.626.
    const std::vector<std::pair<const char*, float>> names = {
        {"A4", 440.0f}, {"C4", 261.626f}, {"A0", 27.5f}, {"Bb2", 116.541f}, {"F#4", 369.994f}, {"C8", 4186.01f}};
    for (const auto& [name, hz] : names) {
        const auto frequency = StepSequencer::NoteFrequency(name);
        ASSERT_TRUE(frequency) << name;
        EXPECT_NEAR(*frequency, hz, 0.01f) << name;
    }
    // These fail in turn for a letter past G, no octave, an octave above 8, a small letter, an
    // accidental without an octave, two accidentals, a negative octave and no text at all.
    for (const char* bad : {"H4", "C", "C9", "c4", "C#", "Cb#4", "A-1", ""}) EXPECT_FALSE(StepSequencer::NoteFrequency(bad)) << bad;
}

TEST(StepSequencer, BarsBecomeNotesWithLengthsAndVelocities) {
    const float a4 = 440.0f, c5 = *StepSequencer::NoteFrequency("C5"), e5 = *StepSequencer::NoteFrequency("E5");
    // A note here is its step, length in steps, frequency and velocity. In "A4 - - . C5! - . A4?"
    // two holds stretch the first A4 to 3 steps, the ! lifts C5 to 1.0 and the ? drops the last A4
    // to 0.5, against 0.8 for a plain note. A chord gives one note per name, all on the same step
    // and all stretched by the hold that follows.
    const std::vector<BarCase> cases = {
        {"x.X.o...", 8, {{0, 1, 0, 0.8f}, {2, 1, 0, 1.0f}, {4, 1, 0, 0.45f}}},
        {"A4 - - . C5! - . A4?", 8, {{0, 3, a4, 0.8f}, {4, 2, c5, 1.0f}, {7, 1, a4, 0.5f}}},
        {"A4+C5+E5 - . .", 4, {{0, 2, a4, 0.8f}, {0, 2, c5, 0.8f}, {0, 2, e5, 0.8f}}},
        {"x--x", 4, {{0, 3, 0, 0.8f}, {3, 1, 0, 0.8f}}},
        {"- . . .", 4, {}},  // a hold with nothing before it in the bar holds nothing
    };
    for (const BarCase& c : cases) {
        std::vector<StepNote> notes;
        std::string error;
        ASSERT_TRUE(StepSequencer::ParseBar(c.bar, c.steps, 100.0f, notes, error)) << c.bar << ": " << error;
        // Must stop the test when the counts differ, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(notes.size(), c.expected.size()) << c.bar;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const StepNote& want = c.expected[i];
            EXPECT_EQ(notes[i].Step, want.Step) << c.bar << " #" << i;
            EXPECT_EQ(notes[i].Steps, want.Steps) << c.bar << " #" << i;
            EXPECT_NEAR(notes[i].Frequency, want.Frequency == 0 ? 100.0f : want.Frequency, 0.01f) << c.bar << " #" << i;
            EXPECT_FLOAT_EQ(notes[i].Velocity, want.Velocity) << c.bar << " #" << i;
        }
    }
}

TEST(StepSequencer, WrongStepCountsAndUnknownTokensAreNamed) {
    // The texts are looked for inside the message, so they need not be all of it. Steps are
    // counted from 1 in a message but from 0 in StepNote: H4, the last of four tokens, is step 4.
    // In "A4+" the plus sign leaves an empty name behind it, which is reported as "".
    const std::vector<std::tuple<const char*, int, const char*>> cases = {
        {"x...x..", 8, "has 7 steps, expected 8"},
        {"A4 . . H4", 4, "step 4 of bar \"A4 . . H4\": \"H4\" is not a note"},
        {"A4+ . . .", 4, "\"\" is not a note"},
        {"xyxx", 4, "\"y\" is not a note"},
    };
    for (const auto& [bar, steps, message] : cases) {
        std::vector<StepNote> notes;
        std::string error;
        EXPECT_FALSE(StepSequencer::ParseBar(bar, steps, 100.0f, notes, error)) << bar;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
