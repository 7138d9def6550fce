// engine/render/ParticleSystem.h — a CPU particle effect drawn as camera-facing quads in the
// transparent pass (splashes, hits, water spray, ripples, sparks). Simulates in LateUpdate
// on scaled time on every backend, so tests see the same particles a window draws; their colour
// and size over life, and the GPU buffer, are worked out only when a window draws them. In a run
// nobody watches (Application::IsPresenting) an effect keeps only its clock and makes no particles.
// Particles leave along the shape's local +z.
//
// IsPlaying is true from Play until emission has ended (Stop, or the end of a
// non-looping duration) and the last particle has died, so an effect handed back to a pool
// once nothing plays never loses particles in flight.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/MinMaxRange.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct ParticleBurst {
    float Time = 0;  // seconds into each cycle of the duration
    int MinCount = 10;
    int MaxCount = 10;
    int Cycles = 1;         // how often it fires per duration
    float Interval = 0.1f;  // seconds between its cycles
};

enum class ParticleSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were born (trails of spray)
};

enum class ParticleShape {
    Point,
    Sphere,      // from inside a ball, outward
    Hemisphere,  // the half of the ball toward +z
    Cone,        // from a disc of Radius in the xy plane, opening by Angle around +z
    Box,         // from inside BoxSize, along +z
    Circle,      // from a disc of Radius in the xy plane, outward within it (ripples)
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        float rotation = 0;  // degrees
        Color startColor;
    };

    // Main settings (read when particles are born).
    float Duration = 5;  // seconds of one cycle of emission
    bool Looping = true;
    bool PlayOnAwake = true;  // plays by itself in the first frame after it is enabled
    MinMaxRange StartDelay = 0;
    MinMaxRange StartLifetime = 5;
    MinMaxRange StartSpeed = 5;
    MinMaxRange StartSize = 1;
    MinMaxRange StartRotation = 0;  // degrees
    Color StartColorA = Color::White();
    Color StartColorB = Color::White();  // each particle's colour is drawn between A and B
    float GravityModifier = 0;           // times 9.81 units/s^2 downward in world space
    float Drag = 0;                      // share of the speed lost per second
    ParticleSpace SimulationSpace = ParticleSpace::Local;
    int MaxParticles = 1000;

    // Emission.
    float RateOverTime = 10;     // particles per second
    float RateOverDistance = 0;  // particles per world unit the object moves
    std::vector<ParticleBurst> Bursts;

    // Shape.
    ParticleShape Shape = ParticleShape::Cone;
    float Radius = 1;
    float Angle = 25;  // degrees
    Vector3 BoxSize = Vector3::One();

    // Over the particle's life (0 at birth, 1 at death).
    Gradient ColorOverLifetime;        // multiplies the start colour
    AnimationCurve SizeOverLifetime;   // multiplies the start size; no keys means 1
    float RotationOverLifetime = 0;    // degrees per second

    // Starts emitting from the beginning of the duration (after the start delay); a system
    // already emitting goes on as it was.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return isPlaying; }
    bool IsEmitting() const { return isEmitting; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current cycle of the duration.
    float PlaybackTime() const { return time; }
    // Advances the effect by seconds (LateUpdate does it with the frame's scaled delta).
    void Simulate(float seconds);

    Bounds WorldBounds() const override;
    void PrepareFrame() override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
    // Its billboard mesh even while it has no particles, so the mesh's GPU copy exists before
    // the first burst.
    void AppendWarmUpDraws(std::vector<DrawItem>& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void EmitOne();
    bool PassDelay(float& dt);
    void PlayUnwatched(float dt);
    void Advance(float seconds);
    void FireBursts(float from, float to);
    float Random01();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);

    std::vector<Particle> particles;
    std::shared_ptr<Mesh> mesh;
    Bounds localBounds;
    Vector3 lastPosition;
    float time = 0;
    float previousTime = -1;
    float delayLeft = 0;
    float emitCarry = 0;
    float distanceCarry = 0;
    uint64_t randomState = 0;
    bool isPlaying = false;
    bool isEmitting = false;
    bool hasLastPosition = false;
    bool autoPlayPending = false;
};
