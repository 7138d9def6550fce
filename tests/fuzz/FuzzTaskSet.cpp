// The stored task set: "CurrentTasks" (index:progress three times) and "LastTaskDate" (ticks)
// as the store may hold them, taken in by the task controller on entry to Start. The input is
// the set, a line feed, then the date. The controller ends with three tasks of the pool or none,
// and writes back a set that reads again.
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "progression/TaskController.h"
#include "progression/TaskPool.h"
#include "save/HCKeyStore.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

HeadlessBackend backend;
std::optional<TaskPool> pool;
// One controller for every input, as a scene keeps one: objects made without a running loop
// would pile up until the loop ends.
TaskController* tasks = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    setenv("SPLASHDOWN_CONTENT_DIR", SPLASHDOWN_SOURCE_CONTENT, 1);
    pool = TaskPool::Load();
    if (!pool) std::abort();
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("splashdown-fuzz-tasks-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    if (!Preferences::Open(folder)) std::abort();
    Engine::Initialize(backend);
    tasks = GameObject::Create("Tasks")->AddComponent<TaskController>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = FuzzInput::Text(data, size);
    const size_t split = text.find('\n');
    HCKeyStore::SetString(TaskController::CurrentTasksKeyStoreKey, text.substr(0, split));
    HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, split == std::string_view::npos ? "" : text.substr(split + 1));
    tasks->Configure(*pool);
    tasks->Initialize();
    for (const Task* task : tasks->Tasks()) {
        if (task && (task->Index < 0 || task->Index >= static_cast<int>(pool->tasks.size()))) std::abort();
    }
    const std::string stored = tasks->StoredForm();
    if (!stored.empty()) {
        tasks->SaveTasks();
        tasks->Initialize();
        if (tasks->StoredForm() != stored) std::abort();
    }
    return 0;
}
