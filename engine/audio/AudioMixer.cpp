// engine/audio/AudioMixer.cpp — voice pool, cross-thread hand-over and the mixing loop.
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Gain changes glide with a 4 ms time constant; a voice fading to stop or pause is silent
// (and ends or freezes) once its gain falls under Silence.
constexpr float GainGlide = 1.0f / (0.004f * AudioClip::SampleRate);
// A gain of 0.0001 is -80 dB; a fade from full gain gets there in about 37 ms.
constexpr float Silence = 1e-4f;

// Four-point cubic Hermite interpolation between b and c at t in [0, 1).
inline float Hermite(float a, float b, float c, float d, float t) {
    // The curve passes through b at t = 0 and c at t = 1 with slopes (c - a) / 2 and (d - b) / 2,
    // so neighbouring spans join without a kink.
    const float c1 = 0.5f * (c - a);
    const float c2 = a - 2.5f * b + 2.0f * c - 0.5f * d;
    const float c3 = 0.5f * (d - a) + 1.5f * (b - c);
    return ((c3 * t + c2) * t + c1) * t + b;
}

// Sample `frame` of channel `ch`: wraps for a looping voice, silence outside a one-shot clip.
inline float At(const AudioClip& clip, long frame, int ch, bool loop) {
    const long n = clip.Frames();
    if (loop) {
        frame %= n;
        // The remainder keeps the sign of the frame: in a loop of 100 frames, -1 stays -1 and
        // becomes 99 here.
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return 0;
    }
    return clip.Sample(static_cast<size_t>(frame * clip.Channels() + ch));
}

}  // namespace

AudioMixer::AudioMixer() { retired.reserve(MaxVoices); }

AudioMixer::~AudioMixer() {
    for (AudioSource* owner : owners) {
        if (owner) owner->DetachFromMixer();
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

// ---------------------------------------------------------------- device thread

void AudioMixer::ApplyCommands() {
    StartCommand c;
    std::uint64_t applied = 0;
    while (starts.TryPop(c)) {
        Voice& v = voices[c.Voice];
        // Clears position, gain and stop flag left by the slot's last voice. A voice taken over is
        // cut here without EndVoice; the main thread has already given the slot its new
        // generation.
        v = Voice{};
        v.Clip = c.Clip;
        v.Source = c.Source;
        v.Generation = c.Generation;
        v.VolumeScale = c.VolumeScale;
        v.IsMain = c.IsMain;
        v.IsActive = true;
        v.Gain = -1;  // set to the target on the first block: a clip starts with its own attack
        ++applied;
    }
    // Published after the voices are overwritten. The release pairs with the acquire in
    // ReleaseRetiredClips: once the main thread sees this count, no voice points at the clips
    // those starts replaced.
    if (applied) appliedStarts.fetch_add(applied, std::memory_order_release);
}

// Read once per block, so that all voices of a source use the same values throughout it. The
// fields are separate atomics, so a block may see only part of a SetSourceParameters call; the
// next one catches up.
void AudioMixer::SnapshotSources(std::array<SourceSnapshot, MaxSources>& out) const {
    for (int i = 0; i < MaxSources; ++i) {
        const SourceParameters& p = sourceParameters[i];
        out[i] = {p.Volume.load(std::memory_order_relaxed), p.Pitch.load(std::memory_order_relaxed),
                  p.Mute.load(std::memory_order_relaxed), p.Paused.load(std::memory_order_relaxed),
                  p.Loop.load(std::memory_order_relaxed)};
    }
}

float AudioMixer::TargetGain(const Voice& v, const SourceSnapshot& s) const {
    if (v.IsStopping || s.Paused || s.Mute) return 0;
    return s.Volume * v.VolumeScale;
}

// The store is the device thread's last word on the clip: once Collect sees this generation it
// drops the slot's reference, so nothing here may touch the clip afterwards.
void AudioMixer::EndVoice(int index) {
    Voice& v = voices[index];
    v.IsActive = false;
    endedGenerations[index].store(v.Generation, std::memory_order_release);
}

// Adds the voice to `out`, which Render has cleared. Position counts clip frames with a fraction
// and moves by the pitch: at 1.5 it reads frames 0, 1.5, 3 and so on. Clearing IsActive tells
// Render to call EndVoice.
void AudioMixer::MixVoice(Voice& v, const SourceSnapshot& s, float* out, int frames) {
    const AudioClip& clip = *v.Clip;
    const float target = TargetGain(v, s);
    if (v.Gain < 0) v.Gain = target;
    // One-shots ignore the source's loop flag and end with their clip.
    const bool loop = v.IsMain && s.Loop;
    const bool holdWhenSilent = s.Paused && !v.IsStopping;
    const double step = s.Pitch;
    const long length = clip.Frames();
    const int channels = clip.Channels();
    float gain = v.Gain;
    double pos = v.Position;
    for (int i = 0; i < frames; ++i) {
        gain += (target - gain) * GainGlide;
        // The target is tested too, because a voice fading in from zero is just as quiet at first.
        if (gain < Silence && target == 0) {
            // Faded out: a stopped voice ends, a paused one holds its place, a muted one runs on unheard.
            gain = 0;
            if (v.IsStopping) {
                v.IsActive = false;
            } else if (!holdWhenSilent) {
                v.Position = pos;
                // Moves on by the rest of the block, so that a muted voice keeps time: falling
                // silent at frame 200 of 512 skips 312 frames. A one-shot can reach its end in
                // here.
                SkipVoice(v, step, loop, frames - i);
                pos = v.Position;
            }
            break;
        }
        const long i0 = static_cast<long>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        float left, right;
        const std::int16_t* d = clip.Data();
        constexpr float u = AudioClip::Unit;
        // On a whole frame the interpolation would return that frame unchanged, so playback at
        // pitch 1 skips it.
        if (t == 0.0f && i0 < length) {
            left = d[i0 * channels] * u;
            right = channels == 2 ? d[i0 * channels + 1] * u : left;
        } else if (i0 >= 1 && i0 + 2 < length) {  // inside the clip: no wrapping or edges to mind
            const std::int16_t* p = d + (i0 - 1) * channels;
            left = Hermite(p[0] * u, p[channels] * u, p[2 * channels] * u, p[3 * channels] * u, t);
            right = channels == 2 ? Hermite(p[1] * u, p[channels + 1] * u, p[2 * channels + 1] * u,
                                            p[3 * channels + 1] * u, t)
                                  : left;
        } else {
            // Near an edge some neighbours lie outside the clip: At takes them from the other end
            // for a loop, which hides the seam, and as silence for a one-shot.
            left = Hermite(At(clip, i0 - 1, 0, loop), At(clip, i0, 0, loop), At(clip, i0 + 1, 0, loop),
                           At(clip, i0 + 2, 0, loop), t);
            right = channels == 2 ? Hermite(At(clip, i0 - 1, 1, loop), At(clip, i0, 1, loop),
                                            At(clip, i0 + 1, 1, loop), At(clip, i0 + 2, 1, loop), t)
                                  : left;
        }
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        pos += step;
        if (pos >= static_cast<double>(length)) {
            if (!loop) {
                v.IsActive = false;
                break;
            }
            // Subtracts the length and keeps the fraction, so the loop does not drift: with 100
            // frames, 100.5 goes on at 0.5.
            pos -= static_cast<double>(length);
        }
    }
    v.Gain = gain;
    v.Position = pos;
}

void AudioMixer::SkipVoice(Voice& v, double step, bool loop, int frames) {
    const double length = v.Clip->Frames();
    v.Position += step * frames;
    if (v.Position >= length) {
        if (loop) {
            // A long skip can span several rounds, so one subtraction is not enough: 350 in a loop
            // of 100 frames lands on 50.
            v.Position = std::fmod(v.Position, length);
        } else {
            v.IsActive = false;
        }
    }
}

// Nothing is heard here, so gain jumps to its target and a stopped voice ends at once, without the
// fade that MixVoice gives it.
void AudioMixer::AdvanceVoice(Voice& v, const SourceSnapshot& s, int frames) {
    v.Gain = TargetGain(v, s);
    if (v.IsStopping) {
        v.IsActive = false;
    } else if (!s.Paused) {
        SkipVoice(v, s.Pitch, v.IsMain && s.Loop, frames);
    }
}

void AudioMixer::Render(float* out, int frames) {
    ApplyCommands();
    std::array<SourceSnapshot, MaxSources> sources;
    SnapshotSources(sources);
    std::fill(out, out + static_cast<std::size_t>(frames) * Channels, 0.0f);
    for (int i = 0; i < MaxVoices; ++i) {
        Voice& v = voices[i];
        if (!v.IsActive) continue;
        // The request names a generation, so one meant for an earlier voice in this slot does not
        // stop the present one.
        if (stopRequests[i].load(std::memory_order_acquire) == v.Generation) v.IsStopping = true;
        MixVoice(v, sources[v.Source], out, frames);
        if (!v.IsActive) EndVoice(i);
    }
    const float master = MasterVolume();
    for (int i = 0; i < frames; ++i) {
        // Glides like the voice gains, so that a volume change does not click, and comes before
        // the limiter, which therefore works on the final level.
        masterGain += (master - masterGain) * GainGlide;
        out[2 * i] *= masterGain;
        out[2 * i + 1] *= masterGain;
    }
    limiter.Process(out, frames);
}

// Does the bookkeeping of Render without making sound: starts, stops, positions and ended voices
// are handled alike, so the main-thread methods work the same way on either path.
void AudioMixer::Advance(int frames) {
    ApplyCommands();
    std::array<SourceSnapshot, MaxSources> sources;
    SnapshotSources(sources);
    for (int i = 0; i < MaxVoices; ++i) {
        Voice& v = voices[i];
        if (!v.IsActive) continue;
        if (stopRequests[i].load(std::memory_order_acquire) == v.Generation) v.IsStopping = true;
        if (v.Gain < 0) v.Gain = TargetGain(v, sources[v.Source]);
        AdvanceVoice(v, sources[v.Source], frames);
        if (!v.IsActive) EndVoice(i);
    }
    masterGain = MasterVolume();
}

// ---------------------------------------------------------------- main thread

void AudioMixer::ReleaseRetiredClips() {
    const std::uint64_t applied = appliedStarts.load(std::memory_order_acquire);
    // Each entry carries the number of the start that took its voice over; until that start is
    // applied, the device may still be reading the old clip.
    std::erase_if(retired, [applied](const auto& r) { return r.first <= applied; });
}

void AudioMixer::Collect() {
    for (int i = 0; i < MaxVoices; ++i) {
        VoiceSlot& s = slots[i];
        // The generations must match: the end of a voice that was taken over must not free the
        // slot for its successor.
        if (s.IsBusy && endedGenerations[i].load(std::memory_order_acquire) == s.Generation) {
            s.IsBusy = false;
            s.Clip.reset();
        }
    }
    ReleaseRetiredClips();
}

// Counts stopped voices too until their fade has ended.
int AudioMixer::BusyVoices() {
    Collect();
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const VoiceSlot& s) { return s.IsBusy; }));
}

// Returns -1 when all slots are taken. The methods that take a slot accept that value and do
// nothing, so callers need no check.
int AudioMixer::RegisterSource(AudioSource* source) {
    Collect();
    for (int i = 0; i < MaxSources; ++i) {
        // A slot is reused only once the voices of its last owner have faded out.
        const bool hasVoices =
            std::any_of(slots.begin(), slots.end(), [i](const VoiceSlot& s) { return s.IsBusy && s.Source == i; });
        if (owners[i] || hasVoices) continue;
        owners[i] = source;
        return i;
    }
    Log::Warning("AudioMixer: no free source slot; the source stays silent");
    return -1;
}

void AudioMixer::UnregisterSource(int slot) {
    if (slot < 0 || slot >= MaxSources) return;
    // Voices go on fading after the owner has left; RegisterSource keeps the slot back until they
    // end, so that a new owner's parameters do not reach them.
    StopSourceVoices(slot);
    owners[slot] = nullptr;
}

void AudioMixer::SetSourceParameters(int slot, float volume, float pitch, bool mute, bool paused, bool loop) {
    if (slot < 0 || slot >= MaxSources) return;
    SourceParameters& p = sourceParameters[slot];
    p.Volume.store(volume, std::memory_order_relaxed);
    p.Pitch.store(pitch, std::memory_order_relaxed);
    p.Mute.store(mute, std::memory_order_relaxed);
    p.Paused.store(paused, std::memory_order_relaxed);
    p.Loop.store(loop, std::memory_order_relaxed);
}

// Prefers a free voice, then the one-shot that started first: of one-shots with orders 7, 3 and 9,
// the one with 3 gives way. Main voices are not taken over, so the result is -1 when they fill the
// pool.
int AudioMixer::PickVoice() {
    int oldestOneShot = -1;
    for (int i = 0; i < MaxVoices; ++i) {
        if (!slots[i].IsBusy) return i;
        if (!slots[i].IsMain && (oldestOneShot < 0 || slots[i].Order < slots[oldestOneShot].Order)) oldestOneShot = i;
    }
    return oldestOneShot;
}

AudioMixer::VoiceHandle AudioMixer::StartVoice(int slot, AudioClipRef clip, float volumeScale, bool isMain) {
    // Empty clips are refused here because looping divides by the clip's length.
    if (slot < 0 || slot >= MaxSources || !clip || clip->Frames() == 0) return {};
    Collect();
    // Tested before any slot changes, so that a full queue leaves the running voices as they are.
    // The device only takes entries out, so the push below finds room.
    if (starts.IsFull()) return {};  // the device has not run for a long while; drop the sound
    const int v = PickVoice();
    if (v < 0) return {};
    VoiceSlot& s = slots[v];
    // The old clip is kept under the number of the start about to be queued: after 10 pushes it
    // waits under 11, and is released once 11 starts are applied.
    if (s.IsBusy) retired.emplace_back(pushedStarts + 1, std::move(s.Clip));  // taken over
    const std::uint32_t generation = nextGeneration++;
    // Keeps 0 from being handed out when the counter wraps.
    if (nextGeneration == 0) nextGeneration = 1;
    s = VoiceSlot{true, false, isMain, slot, generation, ++startOrder, clip};
    // The command carries a bare pointer; the reference in the slot keeps the clip alive, so clips
    // are released on the main thread and not while mixing.
    StartCommand c{v, slot, generation, clip.get(), volumeScale, isMain};
    starts.TryPush(c);
    ++pushedStarts;
    return {v, generation};
}

// Only asks for the stop; the device fades the voice and ends it later. A handle whose voice has
// ended or been taken over no longer matches the generation and is ignored.
void AudioMixer::StopVoice(VoiceHandle handle) {
    if (!handle.IsValid()) return;
    VoiceSlot& s = slots[handle.Voice];
    if (!s.IsBusy || s.Generation != handle.Generation) return;
    s.IsStopped = true;
    stopRequests[handle.Voice].store(handle.Generation, std::memory_order_release);
}

void AudioMixer::StopSourceVoices(int slot) {
    for (int i = 0; i < MaxVoices; ++i) {
        if (slots[i].IsBusy && slots[i].Source == slot) StopVoice({i, slots[i].Generation});
    }
}

bool AudioMixer::IsVoicePlaying(VoiceHandle handle) {
    if (!handle.IsValid()) return false;
    Collect();
    const VoiceSlot& s = slots[handle.Voice];
    // A stopped voice counts as not playing at once, even while its fade is still heard.
    return s.IsBusy && !s.IsStopped && s.Generation == handle.Generation;
}
