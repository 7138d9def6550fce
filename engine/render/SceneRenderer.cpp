// engine/render/SceneRenderer.cpp — the frame: cameras by depth, lights, blob shadows,
// culling, the sky and the two passes.
#include "engine/render/SceneRenderer.h"

#include "engine/app/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct State {
    std::unique_ptr<GlDevice> device;
    DrawList drawList;
    std::vector<Camera*> cameras;
    std::vector<Projector*> projectors;
    Projector* drawnProjectors[Projector::MaxDrawn] = {};
    Bounds drawnReach[Projector::MaxDrawn];  // the box each drawn projector's volume fills
    int drawnCount = 0;
    FrameBlock frame{};
    RenderStats last;
    int generation = 0;  // passes from an earlier Install draw nothing
    float requestedScale = 1;  // or SceneRenderer::Automatic
    float scale = 1;
    // The automatic scale's measure: frames since the last step and the time they took.
    std::chrono::steady_clock::time_point lastFrame;
    int measuredFrames = 0;
    double measuredSeconds = 0;
    bool isWarmUpAsked = false;
    std::vector<DrawItem> warmUpItems;
    // One triangle without area, drawn in the warm-up in place of a mesh that is still empty
    // (particles before their first burst, trails before they move), so the driver builds that
    // draw state's program variant then too.
    std::unique_ptr<Mesh> standIn;
};

State& S() {
    static State state;
    return state;
}

void Put(float* out, Vector3 v, float w) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = w;
}

void Put(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

void FillWorld(FrameBlock& f) {
    const Light* sun = Light::Sun();
    const Vector3 direction = sun ? sun->Direction() : RenderSettings::SunDirection();
    const Color light = sun ? sun->GetColor() * sun->Intensity() : RenderSettings::SunColor();
    Put(f.lightDirection, direction.Normalized(), 0);
    Put(f.lightColor, light);
    Put(f.fogColor, RenderSettings::FogColor());
    f.fogParams[0] = RenderSettings::FogStartDistance();
    f.fogParams[1] = RenderSettings::FogEndDistance();
    f.fogParams[2] = RenderSettings::Fog() ? 1.0f : 0.0f;
    Put(f.ambientSky, RenderSettings::AmbientSkyColor());
    Put(f.ambientGround, RenderSettings::AmbientGroundColor());
    Put(f.skyZenith, RenderSettings::SkyZenithColor());
    Put(f.skyHorizon, RenderSettings::SkyHorizonColor());
    Put(f.skyGround, RenderSettings::SkyGroundColor());
    const float size = RenderSettings::SunSize() * Mathf::Deg2Rad;
    f.sunParams[0] = size > 0 ? std::cos(size) : 2.0f;
    f.sunParams[1] = size > 0 ? std::cos(size * 0.75f) : 3.0f;
}

// The box around a projector's volume: its disc swept from the near to the far plane.
Bounds Reach(const Projector& p) {
    const Transform& t = p.GetTransform();
    const Vector3 side = t.Right() * p.OrthographicSize, up = t.Up() * p.OrthographicSize;
    const Vector3 nearCentre = t.Position() + t.Forward() * p.NearClipPlane;
    const Vector3 farCentre = t.Position() + t.Forward() * std::max(p.FarClipPlane, p.NearClipPlane);
    Bounds reach(nearCentre, Vector3::Zero());
    for (const Vector3& centre : {nearCentre, farCentre}) {
        for (const float a : {-1.0f, 1.0f}) {
            for (const float b : {-1.0f, 1.0f}) reach.Encapsulate(centre + side * a + up * b);
        }
    }
    return reach;
}

// The nearest enabled projectors the camera may see, at most MaxDrawn.
void FillProjectors(State& s, const CameraView& view) {
    s.projectors.clear();
    s.projectors.reserve(RenderRegistry::ProjectorsExisting());  // room for every shadow in view
    for (Projector* p : RenderRegistry::Projectors()) {
        if (view.frustum.Intersects(p->GetTransform().Position(), p->FarClipPlane + p->OrthographicSize)) {
            s.projectors.push_back(p);
        }
    }
    const auto nearer = [&](Projector* a, Projector* b) {
        return (a->GetTransform().Position() - view.position).SqrMagnitude() <
               (b->GetTransform().Position() - view.position).SqrMagnitude();
    };
    const size_t count = std::min<size_t>(s.projectors.size(), Projector::MaxDrawn);
    std::partial_sort(s.projectors.begin(), s.projectors.begin() + static_cast<std::ptrdiff_t>(count),
                      s.projectors.end(), nearer);
    s.drawnCount = static_cast<int>(count);
    FrameBlock& f = s.frame;
    f.projectorCount[0] = static_cast<float>(count);
    for (size_t i = 0; i < count; ++i) {
        Projector* p = s.projectors[i];
        s.drawnProjectors[i] = p;
        const Transform& t = p->GetTransform();
        const float inverse = 1.0f / std::max(0.0001f, p->OrthographicSize);
        Put(f.projectorOrigin[i], t.Position(), p->NearClipPlane);
        Put(f.projectorRight[i], t.Right() * inverse, 0);
        Put(f.projectorUp[i], t.Up() * inverse, 0);
        Put(f.projectorForward[i], t.Forward(), std::max(p->FarClipPlane, p->NearClipPlane + 0.0001f));
        f.projectorParams[i][0] = Mathf::Clamp01(p->Strength);
        f.projectorParams[i][1] = Mathf::Clamp01(p->Softness);
        s.drawnReach[i] = Reach(*p);
    }
}

bool Overlap(const Bounds& a, const Bounds& b) {
    const Vector3 d = a.center - b.center, e = a.extents + b.extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}

// The projectors whose volume reaches the draw and that fall on its layer: only their discs are
// shaded in its pixels (most of the world is far from every racer).
uint32_t ShadowMask(const State& s, const DrawItem& item) {
    uint32_t mask = 0;
    for (int i = 0; i < s.drawnCount; ++i) {
        if (s.drawnProjectors[i]->IgnoreLayers & (1u << (item.layer & 31))) continue;
        if (Overlap(s.drawnReach[i], item.bounds)) mask |= 1u << i;
    }
    return mask;
}

// Draws what every renderer of the loaded scenes would draw, those of inactive objects too (pooled
// effects, objects further down the track), at every level of detail, under this camera: each mesh and texture gets its GPU
// copy and the driver builds the program variant of each draw state now. The camera's clear that
// follows wipes the picture.
void DrawEverything(State& s) {
    s.warmUpItems.clear();
    for (Scene* scene : SceneManager::AllScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            root->ForEachComponentInChildren<Renderer>(true, [&s](Renderer& r) { r.AppendWarmUpDraws(s.warmUpItems); });
        }
    }
    if (!s.standIn) {
        s.standIn = std::make_unique<Mesh>("WarmUpStandIn");
        const Vector3 point[3] = {};
        const uint32_t triangle[3] = {0, 1, 2};
        s.standIn->SetVertices(point);
        s.standIn->SetTriangles(triangle);
    }
    const RenderStats counted = s.device->Stats();
    for (DrawItem item : s.warmUpItems) {
        // Each level of detail too: a racer far down the slide draws its coarser meshes. An empty
        // mesh gets its GPU copy here and draws nothing; the stand-in then draws in its place.
        for (const Mesh* level = item.mesh; level; level = level->Coarser()) {
            item.mesh = level;
            s.device->Draw(item, 0);
        }
        if (item.mesh->SubMeshCount() <= item.subMesh || item.mesh->Triangles(item.subMesh).empty()) {
            item.mesh = s.standIn.get();
            item.subMesh = 0;
            s.device->Draw(item, 0);
        }
    }
    s.device->Stats() = counted;
    s.device->ResetState();
}

void RenderCamera(State& s, Camera& camera, int width, int height) {
    GlDevice& d = *s.device;
    const auto& target = camera.TargetTexture();
    if (target) {
        d.BindTarget(*target);
    } else {
        d.BindWindow(width, height);
    }
    const int imageHeight = target ? target->Height() : static_cast<int>(static_cast<float>(height) * s.scale + 0.5f);
    const CameraView view = CameraView::From(camera, imageHeight);
    std::memcpy(s.frame.view, view.view.Data(), sizeof s.frame.view);
    std::memcpy(s.frame.projection, view.projection.Data(), sizeof s.frame.projection);
    std::memcpy(s.frame.inverseViewProjection, view.viewProjection.Inverse().Data(), sizeof s.frame.inverseViewProjection);
    Put(s.frame.cameraPosition, view.position, 1);
    FillProjectors(s, view);
    d.SetFrame(s.frame);
    d.ResetState();

    if (s.isWarmUpAsked && !target) {
        s.isWarmUpAsked = false;
        DrawEverything(s);
    }
    const CameraClearFlags flags = camera.ClearFlags();
    d.Clear(flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor, flags != CameraClearFlags::Nothing,
            camera.BackgroundColor());

    s.drawList.Build(view, RenderRegistry::Renderers());
    s.last.culled += s.drawList.CulledCount();
    for (const DrawItem& item : s.drawList.Opaque()) d.Draw(item, ShadowMask(s, item));
    // The sky goes behind what is drawn (at the far plane), so it shades only the pixels the
    // world leaves uncovered.
    if (flags == CameraClearFlags::Skybox) d.DrawSky();
    for (const DrawItem& item : s.drawList.Transparent()) d.Draw(item, ShadowMask(s, item));
}

// Every second or so, compares the frames' mean time with the target frame rate's: a step down
// while they run a fifth late, a step up while they take under two thirds of it. Under vsync a
// frame never reads as quick, so the scale stays down once lowered.
void FollowFrameTime(State& s) {
    constexpr float Step = 0.15f, Lowest = 0.7f;
    constexpr int Frames = 60;
    const auto now = std::chrono::steady_clock::now();
    const bool isFirst = s.lastFrame == std::chrono::steady_clock::time_point();
    const double seconds = isFirst ? 0 : std::chrono::duration<double>(now - s.lastFrame).count();
    s.lastFrame = now;
    if (isFirst || seconds > 0.5) return;  // a load or a pause: not the rendering's cost
    s.measuredSeconds += seconds;
    if (++s.measuredFrames < Frames) return;
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    const double mean = s.measuredSeconds / s.measuredFrames, target = 1.0 / rate;
    if (mean > target * 1.2 && s.scale > Lowest) s.scale = std::max(Lowest, s.scale - Step);
    if (mean < target * 0.66 && s.scale < 1) s.scale = std::min(1.0f, s.scale + Step);
    s.measuredFrames = 0;
    s.measuredSeconds = 0;
}

}  // namespace

void SceneRenderer::SetRenderScale(float scale) {
    State& s = S();
    s.requestedScale = scale == Automatic ? Automatic : std::clamp(scale, 0.5f, 1.0f);
    s.scale = s.requestedScale == Automatic ? 1.0f : s.requestedScale;
    s.measuredFrames = 0;
    s.measuredSeconds = 0;
}

float SceneRenderer::RenderScale() { return S().scale; }

bool SceneRenderer::Install() {
    State& s = S();
    if (s.device) return true;
    Backend* backend = Engine::CurrentBackend();
    if (!backend || !backend->HasWindow()) {
        Log::Error("SceneRenderer: no window to draw in (headless runs draw nothing)");
        return false;
    }
    auto device = std::make_unique<GlDevice>();
    std::string error;
    if (!device->Initialize(error)) {
        Log::Error("SceneRenderer: {}", error);
        return false;
    }
    s.device = std::move(device);
    GpuResources::SetTracking(true);
    // Engine::Shutdown drops the passes; an Install after it registers them anew, and the
    // passes of an earlier Install that are still registered stand aside.
    const int generation = ++s.generation;
    Engine::AddRenderPass(0, [generation](int width, int height) {
        if (generation == S().generation) SceneRenderer::Render(width, height);
    });
    Engine::AddRenderPass(1000, [generation](int width, int height) {
        if (generation == S().generation) Screenshot::CapturePass(width, height);
    });
    Screenshot::SetAvailable(true);
    return true;
}

void SceneRenderer::Uninstall() {
    State& s = S();
    s.device.reset();
    s.standIn.reset();
    GpuResources::SetTracking(false);
    Screenshot::SetAvailable(false);
}

bool SceneRenderer::IsInstalled() { return S().device != nullptr; }

void SceneRenderer::Render(int width, int height) {
    State& s = S();
    if (!s.device) return;
    s.device->FreeReleased();
    if (s.requestedScale == Automatic) FollowFrameTime(s);
    s.device->SetWindowScale(s.scale);
    s.device->Stats() = RenderStats();
    s.last = RenderStats();
    for (Renderer* r : RenderRegistry::Renderers()) r->PrepareFrame();
    FillWorld(s.frame);
    s.cameras.assign(RenderRegistry::Cameras().begin(), RenderRegistry::Cameras().end());
    // By depth, equal depths in registration order; an insertion sort, since there are only a
    // few cameras and a stable sort would take a buffer from the heap every frame.
    for (size_t i = 1; i < s.cameras.size(); ++i) {
        Camera* camera = s.cameras[i];
        size_t j = i;
        for (; j > 0 && s.cameras[j - 1]->Depth() > camera->Depth(); --j) s.cameras[j] = s.cameras[j - 1];
        s.cameras[j] = camera;
    }
    if (s.cameras.empty()) {
        s.device->BindWindow(width, height);
        s.device->Clear(true, true, Color(0, 0, 0, 1));
    }
    for (Camera* camera : s.cameras) RenderCamera(s, *camera, width, height);
    s.device->PresentWindow(width, height);
    s.last.drawCalls = s.device->Stats().drawCalls;
    s.last.triangles = s.device->Stats().triangles;
    s.last.cameras = static_cast<int>(s.cameras.size());
}

RenderStats SceneRenderer::LastFrameStats() { return S().last; }

void SceneRenderer::WarmUp() { S().isWarmUpAsked = S().device != nullptr; }

unsigned int SceneRenderer::TextureName(const Texture& texture) {
    return S().device ? S().device->TextureName(texture) : 0;
}
