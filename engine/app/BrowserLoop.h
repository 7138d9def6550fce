// engine/app/BrowserLoop.h — the browser build's loop: the browser calls one frame per animation
// frame, and the store's folder goes to IndexedDB after each frame that wrote to it.
#pragma once

namespace BrowserLoop {

// Hands the loop to the browser: `frames` frames (< 0: until quit), then the loop stops. Does not
// return to its caller; whatever the caller keeps on its stack stays alive for the frames.
[[noreturn]] void Run(int frames);

}  // namespace BrowserLoop
