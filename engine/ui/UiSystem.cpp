// engine/ui/UiSystem.cpp — registration with the loop.
#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

#include <memory>

// Resets the event system, then registers its per-frame step, and adds drawing only for a backend
// with a window.
void UiSystem::Install() {
    EventSystem::Reset();
    Engine::AddSystem(LoopPhase::FrameStart, &EventSystem::Process);
    const Backend* backend = Engine::CurrentBackend();
    if (backend && backend->HasWindow()) {
        // The pass's lambda shares ownership, so the renderer lives as long as that callback.
        auto renderer = std::make_shared<UiRenderer>();
        Engine::AddRenderPass(RenderPassOrder, [renderer](int width, int height) { renderer->Draw(width, height); });
    }
}
