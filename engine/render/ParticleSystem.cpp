// engine/render/ParticleSystem.cpp — emission, simulation and the billboard buffer.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace {
// A positive magnitude; Simulate supplies the downward direction and scales it by GravityModifier.
constexpr float Gravity = 9.81f;
}

void ParticleSystem::Awake() {
    // Random01 shifts and xors this state, and a state of zero would stay zero for good, so the
    // lowest bit is forced on. Mixing in the instance id gives systems that wake with the same
    // seed different streams.
    randomState = (Random::Seed() ^ (InstanceId() * 0x9E3779B97F4A7C15ull)) | 1;
    // Made before the early return below, so the mesh exists whether or not anyone watches.
    mesh = std::make_shared<Mesh>("Particles");
    mesh->MarkDynamic();
    // Unwatched, an effect makes no particles: there is nothing to make room for.
    if (!Application::IsPresenting()) return;
    // The particles and their billboards take their full size now, so that a system first
    // seen mid-race does not reach for the heap while it is drawn.
    const size_t most = static_cast<size_t>(std::max(0, MaxParticles));
    // One particle needs four vertices and six indices, so a limit of 1000 reserves 4000 and 6000.
    // EmitOne reads MaxParticles again at each birth, so a limit raised later still holds, but the
    // vectors then have to grow.
    particles.reserve(most);
    mesh->EditVertices().reserve(most * 4);
    mesh->EditUVs(0).reserve(most * 4);
    mesh->EditUVs(1).reserve(most * 4);
    mesh->EditColors().reserve(most * 4);
    mesh->EditTriangles().reserve(most * 6);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Forgets where the object was, so a move made while the system was disabled does not count as
    // travelled distance.
    hasLastPosition = false;
    // Decided at the first simulation step, so settings made right after AddComponent count.
    autoPlayPending = true;
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

// Play, Stop and Clear all go through here. Their lambdas work on the system they are handed, not
// on the one the call was made on.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    GetGameObject().ForEachComponentInChildren<ParticleSystem>(true, f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Cleared even when the system is already emitting: an explicit Play replaces the
        // automatic one, which could otherwise restart the effect after a Play and Stop made
        // before the first step.
        p.autoPlayPending = false;
        if (p.isEmitting) return;
        p.isPlaying = true;
        p.isEmitting = true;
        p.time = 0;
        // FireBursts leaves out the start of its window, so starting at 0 would miss a burst set
        // at time 0; -1 lets it in.
        p.previousTime = -1;
        p.emitCarry = 0;
        p.distanceCarry = 0;
        p.delayLeft = p.StartDelay.At(p.Random01());
        p.hasLastPosition = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.isEmitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles.clear();
        // With particles still in flight the system goes on playing, and Simulate clears the flag
        // when the last one dies.
        if (p.particles.empty()) p.isPlaying = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.particles.clear();
        // An emitting system stays in play with no particles, since more are to come.
        if (!p.isEmitting) p.isPlaying = false;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() {
    // xorshift64*: each system draws from its own stream so effects never shift the game's
    // seeded random sequence.
    randomState ^= randomState >> 12;
    randomState ^= randomState << 25;
    randomState ^= randomState >> 27;
    // The shift keeps the top 24 bits of the product, which a float holds exactly, so the result
    // runs from 0 up to 16777215/16777216 and never reaches 1.
    return static_cast<float>((randomState * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::EmitOne() {
    // At the limit a birth is dropped, not put off: the callers have already taken it off their
    // carry.
    if (static_cast<int>(particles.size()) >= MaxParticles) return;
    Vector3 position, direction = Vector3::Forward();
    const auto inDisc = [this] {
        // The square root spreads points evenly over the area. A draw of 0.25 gives radius 0.5, so
        // a quarter of the points fall in the inner half of the radius, which is a quarter of the
        // disc.
        const float a = Random01() * 2 * Mathf::PI, r = std::sqrt(Random01());
        return Vector2(std::cos(a) * r, std::sin(a) * r);
    };
    const auto onSphere = [this] {
        // An even height z with an even angle covers the sphere's surface evenly; drawing two
        // angles would crowd the poles.
        const float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(std::cos(a) * r, std::sin(a) * r, z);
    };
    switch (Shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = onSphere();
            // Folds the back half onto the front, which keeps the spread even without drawing
            // again.
            if (Shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
            // The distance is drawn evenly along the radius, so births are denser near the centre
            // than in the outer shell.
            position = direction * (Radius * Random01());
            break;
        }
        case ParticleShape::Cone: {
            const Vector2 d = inDisc();
            // The tangent grows without bound toward 90 degrees, hence the clamp at 89.
            const float spread = std::tan(Mathf::Clamp(Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            position = Vector3(d.x * Radius, d.y * Radius, 0);
            // The same disc point sets both birthplace and tilt: the centre goes straight along +z
            // and the rim leans by the full Angle. At 25 degrees a rim point gets a sideways part
            // of about 0.466 to 1 forward.
            direction = Vector3(d.x * spread, d.y * spread, 1).Normalized();
            break;
        }
        case ParticleShape::Box:
            position = Vector3((Random01() - 0.5f) * BoxSize.x, (Random01() - 0.5f) * BoxSize.y,
                               (Random01() - 0.5f) * BoxSize.z);
            break;
        case ParticleShape::Circle: {
            const Vector2 d = inDisc();
            position = Vector3(d.x * Radius, d.y * Radius, 0);
            direction = Vector3(d.x, d.y, 0).Normalized();
            if (direction == Vector3::Zero()) direction = Vector3::Right();
            break;
        }
    }
    Particle p;
    const float speed = StartSpeed.At(Random01());
    // World particles are converted once, at birth, so later moves of the object leave them alone.
    // Local ones stay in the object's space and get its matrix when drawn.
    if (SimulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // PrepareFrame divides age by lifetime, so it must stay above zero.
    p.lifetime = std::max(0.0001f, StartLifetime.At(Random01()));
    p.startSize = StartSize.At(Random01());
    p.rotation = StartRotation.At(Random01());
    p.startColor = Color::Lerp(StartColorA, StartColorB, Random01());
    particles.push_back(p);
    // Makes a direct Emit on a stopped system count as playing until its particles have died.
    isPlaying = true;
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : Bursts) {
        for (int c = 0; c < std::max(1, b.Cycles); ++c) {
            const float at = b.Time + c * b.Interval;
            // The window leaves out `from` and includes `to`, so windows laid end to end fire each
            // burst once, even when its time falls on a boundary.
            if (at > from && at <= to) {
                // From 5 to 10 the draw is scaled by 5.999 and floored to 0..5, giving 5..10 with
                // both ends possible. Equal counts scale by 0.999, which floors to 0 and gives a
                // constant.
                const int n = b.MinCount + static_cast<int>(std::floor(Random01() * (b.MaxCount - b.MinCount + 0.999f)));
                Emit(std::max(0, n));
            }
        }
    }
}

// Spends the start delay: false while it lasts, else true with `dt` cut to what is left after it.
bool ParticleSystem::PassDelay(float& dt) {
    if (delayLeft <= 0) return true;
    delayLeft -= dt;
    if (delayLeft > 0) return false;
    // With 0.01 s of delay left and a step of 0.016, delayLeft becomes -0.006 and the effect runs
    // for the remaining 0.006 s.
    dt = -delayLeft;
    delayLeft = 0;
    return true;
}

// Nobody sees the effect: it keeps its clock without particles, so it ends when its duration
// does (a looping one when it is stopped) and what waits for it goes on.
void ParticleSystem::PlayUnwatched(float dt) {
    // There are no particles to wait for here, so the end of emission is also the end of playing.
    if (!isEmitting) {
        isPlaying = false;
        return;
    }
    if (!PassDelay(dt)) return;
    time += dt;
    if (const float duration = std::max(0.0001f, Duration); time >= duration) {
        // The remainder copes with a step longer than several cycles: 12 s into a duration of 5
        // leaves 2.
        if (Looping) time = std::fmod(time, duration);
        else isEmitting = false;
    }
    isPlaying = isEmitting;
}

void ParticleSystem::Advance(float dt) {
    if (!PassDelay(dt)) return;
    // The fraction is carried between steps, or low rates would emit nothing. At 10 per second and
    // steps of 0.016 s each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry += RateOverTime * dt;
    const int continuous = static_cast<int>(emitCarry);
    emitCarry -= continuous;
    Emit(continuous);
    if (RateOverDistance > 0) {
        const Vector3 position = GetTransform().Position();
        // lastPosition is still the one from the previous step, since Simulate updates it after
        // this call. It does so during the start delay too, so distance covered then emits
        // nothing.
        if (hasLastPosition) distanceCarry += RateOverDistance * Vector3::Distance(position, lastPosition);
        const int n = static_cast<int>(distanceCarry);
        distanceCarry -= n;
        Emit(n);
    }
    time += dt;
    const float duration = std::max(0.0001f, Duration);
    // Each turn handles one cycle, so a long step skips no bursts. With a duration of 5 and time
    // at 12, it fires up to 5, again over a whole cycle, then up to 2. A burst set later than the
    // duration never fires.
    for (;;) {
        FireBursts(previousTime, std::min(time, duration));
        if (time < duration) break;
        if (!Looping) {
            isEmitting = false;
            time = duration;
            break;
        }
        time -= duration;
        previousTime = -1;
    }
    previousTime = time;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    if (autoPlayPending) {
        autoPlayPending = false;
        // Starts this system alone, as each child has its own pending flag and PlayOnAwake.
        if (PlayOnAwake && !isPlaying) Play(false);
    }
    if (!Application::IsPresenting()) return PlayUnwatched(dt);
    // Emission comes before the loop below, so new particles are aged and moved in the step they
    // are born.
    if (isEmitting) Advance(dt);
    if (RateOverDistance > 0 || !hasLastPosition) {
        lastPosition = GetTransform().Position();
        hasLastPosition = true;
    }
    Vector3 gravity = Vector3::Down() * (Gravity * GravityModifier);
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // down in the world when the object is tilted.
    if (SimulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    // Floored at zero so a long step stops a particle instead of reversing it: Drag 10 over 0.2 s
    // would give -1.
    const float keep = std::max(0.0f, 1 - Drag * dt);
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so the moved one gets its own
            // step next. Removal is cheap, but the order of particles is not kept.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += RotationOverLifetime * dt;
        ++i;
    }
    if (!isEmitting && particles.empty()) isPlaying = false;
}

// localBounds is in the simulation space, despite its name, so only a Local system needs its
// matrix applied. It dates from the last PrepareFrame.
Bounds ParticleSystem::WorldBounds() const {
    if (SimulationSpace == ParticleSpace::World) return localBounds;
    return localBounds.Transformed(GetTransform().LocalToWorldMatrix());
}

void ParticleSystem::PrepareFrame() {
    const size_t n = particles.size();
    auto& positions = mesh->EditVertices();
    auto& corners = mesh->EditUVs(0);
    auto& offsets = mesh->EditUVs(1);
    auto& colors = mesh->EditColors();
    auto& indices = mesh->EditTriangles();
    positions.resize(n * 4);
    corners.resize(n * 4);
    offsets.resize(n * 4);
    colors.resize(n * 4);
    indices.resize(n * 6);
    static constexpr Vector2 Corner[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    Vector3 lo, hi;
    float largest = 0;
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const float life = p.age / p.lifetime;
        const float size = p.startSize * (SizeOverLifetime.Length() > 0 ? SizeOverLifetime.Evaluate(life) : 1.0f);
        const Color color = p.startColor * ColorOverLifetime.Evaluate(life);
        // Size is folded into the cosine and sine, so the offsets below turn and scale in one go.
        // Size 2 at 90 degrees takes corner (-0.5, -0.5) to (1, -1).
        const float a = p.rotation * Mathf::Deg2Rad, c = std::cos(a) * size, s = std::sin(a) * size;
        for (int k = 0; k < 4; ++k) {
            const size_t v = i * 4 + k;
            // All four vertices sit at the particle's centre; the second UV set carries the
            // offsets that spread them in the Billboard vertex mode.
            positions[v] = p.position;
            corners[v] = Corner[k] + Vector2(0.5f, 0.5f);
            offsets[v] = Vector2(Corner[k].x * c - Corner[k].y * s, Corner[k].x * s + Corner[k].y * c);
            colors[v] = color;
        }
        const uint32_t b = static_cast<uint32_t>(i * 4);
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
        lo = i == 0 ? p.position : Vector3::Min(lo, p.position);
        hi = i == 0 ? p.position : Vector3::Max(hi, p.position);
        largest = std::max(largest, size);
    }
    localBounds = Bounds::MinMax(lo, hi);
    // The box so far covers centres only, while the quads reach beyond them.
    localBounds.Expand(largest);
    mesh->SetBounds(localBounds);
    mesh->MarkModified();
}

void ParticleSystem::AppendDraws(std::vector<DrawItem>& out) const {
    // Particles emitted since the last PrepareFrame may not be in the mesh yet, so its vertex
    // count is checked too.
    if (particles.empty() || mesh->VertexCount() == 0) return;
    AppendWarmUpDraws(out);
}

void ParticleSystem::AppendWarmUpDraws(std::vector<DrawItem>& out) const {
    if (!GetMaterial() || !mesh) return;
    DrawItem item;
    // The item holds plain pointers, so mesh and material must outlive the draw list.
    item.mesh = mesh.get();
    item.material = GetMaterial().get();
    // World particles already have world positions, so their model matrix is left at its default.
    if (SimulationSpace == ParticleSpace::Local) item.model = GetTransform().LocalToWorldMatrix();
    item.mode = VertexMode::Billboard;
    item.layer = GetGameObject().Layer();
    item.queue = item.material->RenderQueue();
    out.push_back(item);
}
