// engine/audio/MasterLimiter.h — keeps the master bus inside [-1, 1] without audible crackle.
#pragma once

// A peak limiter with a fast attack and a slow release pulls loud passages under the threshold;
// a soft clipper above the knee catches what the attack lets through, so no sample ever reaches
// full scale. Runs in place on interleaved stereo; no allocation.
class MasterLimiter {
public:
    static constexpr float Threshold = 0.89f;  // about -1 dB full scale
    static constexpr float Knee = 0.9f;

    void Process(float* stereo, int frames);
    float Gain() const { return gain; }

private:
    float gain = 1;
};
