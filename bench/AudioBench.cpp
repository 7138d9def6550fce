// Audio costs: synthesising every clip of the game at start-up, and mixing busy moments.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSetupLoader.h"
#include "engine/audio/AudioSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

void SynthesiseEveryClip(benchmark::State& state) {
    const char* content = std::getenv("SPLASHDOWN_CONTENT_DIR");
    const std::filesystem::path file = std::filesystem::path(content ? content : "content") / "audio.json";
    double seconds = 0;
    for (auto _ : state) {
        std::string error;
        const auto library = AudioSetupLoader::LoadFile(file, error);
        if (!library) {
            state.SkipWithError(error.c_str());
            return;
        }
        seconds = 0;
        for (const auto* list : {&library->Music, &library->Sounds})
            for (const AudioSetup& s : *list)
                for (const AudioClipRef& c : s.Clips) seconds += c->Length();
    }
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(SynthesiseEveryClip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// One second of output with 16 one-shots always sounding, in 512-frame blocks as the sound
// card asks for them; half of them resampled (pitch below 1 on a second source). The time per
// iteration over 1000 ms is the share of one core the mixer takes.
void MixSixteenOneShotsPerSecond(benchmark::State& state) {
    std::vector<float> samples(static_cast<std::size_t>(AudioMixer::SampleRate) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 330.0 * static_cast<double>(i / 2) / 48000));
    const auto clip = std::make_shared<AudioClip>("shot", 2, std::move(samples));
    AudioMixer mixer;
    AudioSource straight(mixer);
    AudioSource bent(mixer);
    bent.SetPitch(0.8f);
    constexpr int Block = 512;
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        for (int at = 0; at < AudioMixer::SampleRate; at += Block) {
            mixer.Collect();
            while (mixer.BusyVoices() < 16) (mixer.BusyVoices() % 2 ? bent : straight).PlayOneShot(clip, 1);
            mixer.Render(out.data(), Block);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(MixSixteenOneShotsPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
