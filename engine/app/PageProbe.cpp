// engine/app/PageProbe.cpp — what the page's scripts may ask the running game in the browser build
// (its tests, a page's own overlay): a stored value, where a tagged object stands on the screen,
// the time scale (0 while the game is paused), the last frame's time, whether the saves are being
// copied. Reads only; called between frames.
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"

#include <emscripten.h>

#include <cmath>

extern "C" {

// The integer stored under the key, or the fallback.
EMSCRIPTEN_KEEPALIVE int PageProbePreferenceInt(const char* key, int fallback) {
    return Preferences::GetInt(key, fallback);
}

// Where the first active object with the tag stands across the main camera's view: 0 at the left
// edge, 1 at the right; NaN without such an object or camera.
EMSCRIPTEN_KEEPALIVE double PageProbeViewportX(const char* tag) {
    const GameObject* object = GameObject::FindWithTag(tag);
    const Camera* camera = Camera::Main();
    if (object == nullptr || camera == nullptr) return std::nan("");
    return camera->WorldToViewportPoint(object->GetTransform().Position()).x;
}

EMSCRIPTEN_KEEPALIVE double PageProbeTimeScale() { return Time::TimeScale(); }

// Microseconds the last frame took, from input to the end of its work.
EMSCRIPTEN_KEEPALIVE double PageProbeFrameMicros() { return Engine::LastFrameTimings().total; }

EMSCRIPTEN_KEEPALIVE int PageProbeIsSavingToBrowser() { return BrowserStorage::IsSyncing() ? 1 : 0; }

}
