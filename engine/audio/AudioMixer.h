// engine/audio/AudioMixer.h — mixes every playing voice of every source into the stereo output.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

class AudioSource;

// Threads: everything but Render and Advance belongs to the main thread. Render/Advance run on
// the device's thread (SDL's callback) or, for the null device, on the caller's; they never
// allocate or lock. The main thread talks to them through a lock-free queue of voice starts and
// per-source and per-voice atomics, and learns which voices ended from per-voice atomics.
//
// A voice is one clip playing: the source's own clip (Play) or a one-shot. The pool is fixed;
// when it is full a new one-shot takes the voice of the oldest one-shot, and a new Play takes
// the oldest one-shot's voice too; with every voice held by a Play the new sound is dropped.
class AudioMixer {
public:
    static constexpr int Channels = 2;
    static constexpr int SampleRate = AudioClip::SampleRate;
    static constexpr int MaxVoices = 32;
    static constexpr int MaxSources = 32;

    AudioMixer();
    ~AudioMixer();  // detaches every source still registered (they go silent, keeping their state)
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Master volume 0..1, applied before the limiter.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume.load(std::memory_order_relaxed); }

    // Device thread: mixes `frames` stereo frames (interleaved L, R) into `out`, overwriting it.
    void Render(float* out, int frames);
    // Device thread: moves every voice on by `frames` without producing sound (the null device).
    void Advance(int frames);

    // Main thread: learns which voices have ended and releases their clips. Cheap; called by
    // the queries below and once per frame by Audio::Update.
    void Collect();
    int BusyVoices();  // voices started and not yet known to have ended

    // --- used by AudioSource (main thread) ---
    struct VoiceHandle {
        int Voice = -1;
        std::uint32_t Generation = 0;
        bool IsValid() const { return Voice >= 0; }
    };
    int RegisterSource(AudioSource* source);  // a source slot, or -1 when every slot is taken
    void UnregisterSource(int slot);          // stops the slot's voices
    void SetSourceParameters(int slot, float volume, float pitch, bool mute, bool paused, bool loop);
    VoiceHandle StartVoice(int slot, AudioClipRef clip, float volumeScale, bool isMain);
    void StopVoice(VoiceHandle handle);
    void StopSourceVoices(int slot);
    bool IsVoicePlaying(VoiceHandle handle);  // started, not stopped, not yet ended

private:
    struct SourceParameters {
        std::atomic<float> Volume{1};
        std::atomic<float> Pitch{1};
        std::atomic<bool> Mute{false};
        std::atomic<bool> Paused{false};
        std::atomic<bool> Loop{false};
    };
    struct SourceSnapshot {
        float Volume, Pitch;
        bool Mute, Paused, Loop;
    };
    struct StartCommand {
        int Voice = 0;
        int Source = 0;
        std::uint32_t Generation = 0;
        const AudioClip* Clip = nullptr;
        float VolumeScale = 1;
        bool IsMain = false;
    };
    // Device-thread state of one voice.
    struct Voice {
        const AudioClip* Clip = nullptr;
        int Source = 0;
        std::uint32_t Generation = 0;
        double Position = 0;  // frames into the clip
        float Gain = 0;       // smoothed, so that volume, mute, pause and stop never click
        float VolumeScale = 1;
        bool IsMain = false;
        bool IsActive = false;
        bool IsStopping = false;
    };
    // Main-thread view of one voice.
    struct VoiceSlot {
        bool IsBusy = false;
        bool IsStopped = false;
        bool IsMain = false;
        int Source = -1;
        std::uint32_t Generation = 0;
        std::uint64_t Order = 0;
        AudioClipRef Clip;
    };

    void ApplyCommands();
    void SnapshotSources(std::array<SourceSnapshot, MaxSources>& out) const;
    float TargetGain(const Voice& v, const SourceSnapshot& s) const;
    void MixVoice(Voice& v, const SourceSnapshot& s, float* out, int frames);
    void AdvanceVoice(Voice& v, const SourceSnapshot& s, int frames);
    static void SkipVoice(Voice& v, double step, bool loop, int frames);
    void EndVoice(int index);
    int PickVoice();
    void ReleaseRetiredClips();

    // Shared between the threads.
    std::array<SourceParameters, MaxSources> sourceParameters;
    std::array<std::atomic<std::uint32_t>, MaxVoices> stopRequests{};
    std::array<std::atomic<std::uint32_t>, MaxVoices> endedGenerations{};
    SpscQueue<StartCommand, 256> starts;
    std::atomic<std::uint64_t> appliedStarts{0};
    std::atomic<float> masterVolume{1};

    // Device thread only.
    std::array<Voice, MaxVoices> voices{};
    float masterGain = 1;
    MasterLimiter limiter;

    // Main thread only.
    std::array<VoiceSlot, MaxVoices> slots{};
    std::array<AudioSource*, MaxSources> owners{};
    std::vector<std::pair<std::uint64_t, AudioClipRef>> retired;  // clips of taken-over voices
    std::uint64_t pushedStarts = 0;
    std::uint64_t startOrder = 0;
    std::uint32_t nextGeneration = 1;
};
