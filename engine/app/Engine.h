// engine/app/Engine.h — the loop. Once per frame: input; fixed steps (FixedUpdate of every
// enabled component, then the physics systems, then their callbacks); Update; routines
// waiting on frames, seconds and predicates; LateUpdate; render; end-of-frame routines;
// deferred destruction; pending scene loads (and what their Awake destroyed).
#pragma once

#include "engine/app/Backend.h"

#include <cstdint>
#include <functional>

struct EngineConfig {
    float fixedStep = 1.0f / 60.0f;  // seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;
};

// Microseconds spent in each phase of the last frame.
struct FrameTimings {
    double input = 0;
    double fixed = 0;
    double update = 0;
    double late = 0;
    double render = 0;
    double total = 0;
    int fixedSteps = 0;
};

enum class LoopPhase {
    FrameStart,    // after input: network polling and the like
    PhysicsStep,   // once per fixed step, after FixedUpdate
    BeforeRender,  // after LateUpdate
};

class Engine {
public:
    static void Initialize(Backend& backend, const EngineConfig& config = {});
    // Runs one frame. False once the application is quitting.
    static bool Frame();
    // Runs until quit, or for `frames` frames when given (>= 0). In the browser it hands the
    // loop to the page (one frame per animation frame) and does not return.
    static void Run(int frames = -1);
    // Destroys every scene and object, puts the physics and render settings back as a fresh
    // process has them, and leaves the loop ready for another Initialize.
    static void Shutdown();
    // Counts the runs of the loop: each Initialize starts the next one (the first is 1; 0
    // before any). State kept "for the whole run" compares it to know a new run has begun.
    static uint64_t RunNumber();

    static void AddSystem(LoopPhase phase, std::function<void()> system);
    // Drawing passes of a windowed frame, run in increasing order before the buffers swap
    // (the 3D renderer, then the interface, then screenshots). Headless runs call none.
    static void AddRenderPass(int order, std::function<void(int drawableWidth, int drawableHeight)> pass);
    static void RunRenderPasses(int drawableWidth, int drawableHeight);
    static bool HasRenderPasses();
    // Microseconds the passes of this order took in the last frame that ran them (0 when none
    // has that order); the frame overlay splits the render phase with it.
    static double LastRenderPassMicros(int order);
    static const FrameTimings& LastFrameTimings();
    static Backend* CurrentBackend();
};
