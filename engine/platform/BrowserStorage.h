// engine/platform/BrowserStorage.h — the browser build's persistent folder: the page mounts it
// from IndexedDB (emscripten's IDBFS) and reads it in before the game starts; the game's data
// folder lives inside it. Browser build only; main thread only.
#pragma once

namespace BrowserStorage {

// Once per frame, after the frame: when the preferences store was written since the last copy,
// copies the folder to IndexedDB, so a closed tab loses at most the last frame's writes. One copy
// runs at a time; writes made while one runs go with the next.
void SyncWhenChanged();

// True while a copy to IndexedDB is under way.
bool IsSyncing();

}  // namespace BrowserStorage
