// engine/render/RenderRegistry.h — the enabled cameras, renderers, lights and projectors, kept
// up to date by their OnEnable and OnDisable so the renderer never searches the scenes.
// Engine-internal. Lists keep the order of enabling (removal keeps the order too).
#pragma once

#include <cstddef>
#include <vector>

class Camera;
class Renderer;
class Light;
class Projector;

class RenderRegistry {
public:
    static void Add(Camera* camera);
    static void Remove(Camera* camera);
    static void Add(Renderer* renderer);
    static void Remove(Renderer* renderer);
    static void Add(Light* light);
    static void Remove(Light* light);
    static void Add(Projector* projector);
    static void Remove(Projector* projector);
    // Counts the projectors that exist and keeps room in the list for all of them.
    static void ProjectorCreated();
    static void ProjectorDestroyed();
    static std::size_t ProjectorsExisting();

    static const std::vector<Camera*>& Cameras();
    static const std::vector<Renderer*>& Renderers();
    static const std::vector<Light*>& Lights();
    static const std::vector<Projector*>& Projectors();
};
