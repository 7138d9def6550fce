// devtools/FrameHistory.cpp — the ring of frame samples, filled from the engine's timers.
#include "devtools/FrameHistory.h"

#include "engine/app/Engine.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace {

// Keeps the newest frame samples in one static ring that the static methods share. RecordLastFrame
// turns the engine's microsecond timings into a sample and hands it to Add, which overwrites the
// oldest once the ring is full. Readers go through At, which counts from the oldest kept sample.
struct Ring {
    std::array<FrameSample, FrameHistory::Capacity> samples{};
    size_t next = 0;
    size_t count = 0;
};

Ring& R() {
    static Ring ring;
    return ring;
}

float Ms(double micros) { return static_cast<float>(micros / 1000.0); }

}  // namespace

void FrameHistory::RecordLastFrame() {
    if (Time::FrameCount() <= 1) return;  // no frame has ended yet
    const FrameTimings& t = Engine::LastFrameTimings();
    FrameSample s;
    s.physics = Ms(t.fixed);
    s.update = Ms(t.update + t.late);
    s.render = Ms(Engine::LastRenderPassMicros(0));
    s.interface = Ms(Engine::LastRenderPassMicros(UiSystem::RenderPassOrder));
    s.tools = Ms(Engine::LastRenderPassMicros(ImGuiLayer::RenderPassOrder));
    s.frame = Time::UnscaledDeltaTime() * 1000.0f;
    Add(s);
}

void FrameHistory::Add(const FrameSample& sample) {
    Ring& r = R();
    r.samples[r.next] = sample;
    r.next = (r.next + 1) % Capacity;
    if (r.count < Capacity) ++r.count;
}

void FrameHistory::Clear() { R() = Ring(); }

size_t FrameHistory::Count() { return R().count; }

// The index must be below Count(). With 3 samples kept and next at 3, index 0 gives (3 + 240 - 3)
// % 240 = 0; adding Capacity first keeps the unsigned subtraction from wrapping.
const FrameSample& FrameHistory::At(size_t index) {
    const Ring& r = R();
    return r.samples[(r.next + Capacity - r.count + index) % Capacity];
}

// Walks back from the newest sample until a second is covered. The frame that crosses the second
// counts whole: 63 frames of 16 ms make 1.008 s, so 62.5.
float FrameHistory::FramesPerSecond() {
    float seconds = 0;
    int frames = 0;
    for (size_t i = Count(); i > 0 && seconds < 1.0f; --i) {
        seconds += At(i - 1).frame / 1000.0f;
        ++frames;
    }
    return seconds > 0 ? static_cast<float>(frames) / seconds : 0;
}
