// engine/render/RenderRegistry.cpp — four ordered lists.
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace {

// Holds the enabled objects a frame draws from, as plain pointers it does not own, so an object
// must be removed before it is destroyed. AddTo skips an item already listed and RemoveFrom one
// that is absent, so repeated calls change nothing. The getters hand out the live lists: adding or
// removing while looping over one can invalidate the loop.
struct Lists {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Projector*> projectors;
    size_t projectorsExisting = 0;
};

Lists& L() {
    static Lists lists;
    return lists;
}

template <class T>
void AddTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void RenderRegistry::Add(Camera* c) { AddTo(L().cameras, c); }
void RenderRegistry::Remove(Camera* c) { RemoveFrom(L().cameras, c); }
void RenderRegistry::Add(Renderer* r) { AddTo(L().renderers, r); }
void RenderRegistry::Remove(Renderer* r) { RemoveFrom(L().renderers, r); }
void RenderRegistry::Add(Light* l) { AddTo(L().lights, l); }
void RenderRegistry::Remove(Light* l) { RemoveFrom(L().lights, l); }
void RenderRegistry::Add(Projector* p) { AddTo(L().projectors, p); }
void RenderRegistry::Remove(Projector* p) { RemoveFrom(L().projectors, p); }
// A projector is listed at most once, so the list never outgrows this count and Add need not
// reallocate. Destroying one lowers the count but gives no memory back.
void RenderRegistry::ProjectorCreated() { L().projectors.reserve(++L().projectorsExisting); }
void RenderRegistry::ProjectorDestroyed() { --L().projectorsExisting; }
size_t RenderRegistry::ProjectorsExisting() { return L().projectorsExisting; }

const std::vector<Camera*>& RenderRegistry::Cameras() { return L().cameras; }
const std::vector<Renderer*>& RenderRegistry::Renderers() { return L().renderers; }
const std::vector<Light*>& RenderRegistry::Lights() { return L().lights; }
const std::vector<Projector*>& RenderRegistry::Projectors() { return L().projectors; }
