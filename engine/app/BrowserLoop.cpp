// engine/app/BrowserLoop.cpp — emscripten's main loop around Engine::Frame.
#include "engine/app/BrowserLoop.h"

#include "engine/app/Engine.h"
#include "engine/platform/BrowserStorage.h"

#include <emscripten.h>

namespace {

int framesLeft = -1;

void OneFrame() {
    const bool goesOn = Engine::Frame();
    BrowserStorage::SyncWhenChanged();
    if (framesLeft > 0) --framesLeft;
    if (!goesOn || framesLeft == 0) emscripten_cancel_main_loop();
}

}  // namespace

void BrowserLoop::Run(int frames) {
    framesLeft = frames;
    // 0: at the browser's animation frame rate. true: the caller's stack is kept, not unwound.
    if (frames != 0) emscripten_set_main_loop(&OneFrame, 0, true);
    emscripten_exit_with_live_runtime();
}
