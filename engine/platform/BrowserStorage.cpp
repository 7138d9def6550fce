// engine/platform/BrowserStorage.cpp — FS.syncfs after frames that changed the store.
#include "engine/platform/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <emscripten.h>

#include <cstdint>

namespace {

std::uint64_t copiedWrites = 0;
bool syncing = false;

}  // namespace

// A copy takes the whole folder as it is, so after a failed one the next write's copy takes along
// what this one missed.
extern "C" EMSCRIPTEN_KEEPALIVE void BrowserStorageSynced(int failed) {
    syncing = false;
    if (failed) Log::Error("BrowserStorage: saving to the browser's storage failed; tried again after the next write");
}

// FS.syncfs(false) writes every changed file of the mounted folders to IndexedDB.
EM_JS(void, StartSync, (), {
    FS.syncfs(false, function(error) {
        if (error) console.error("BrowserStorage:", error);
        Module._BrowserStorageSynced(error ? 1 : 0);
    });
});

void BrowserStorage::SyncWhenChanged() {
    const std::uint64_t writes = Preferences::WriteCount();
    if (syncing || writes == copiedWrites) return;
    copiedWrites = writes;
    syncing = true;
    StartSync();
}

bool BrowserStorage::IsSyncing() { return syncing; }
