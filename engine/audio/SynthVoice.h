// engine/audio/SynthVoice.h — renders one voice of one note: oscillator, formants, filters, envelope.
#pragma once

#include "engine/audio/SynthRecipe.h"

#include <vector>

namespace synth {

// Seconds from the note's start until its envelope has died away.
double NoteDuration(const SynthPatch& patch, double length);

// Writes the voice (mono) into `out`, resized to the note's duration. `detuneSemitones` shifts
// this unison voice; `phase` is its starting phase in cycles.
void RenderVoice(const SynthPatch& patch, const SynthNote& note, float detuneSemitones, float phase,
                 std::uint32_t seed, std::vector<float>& out);

}  // namespace synth
