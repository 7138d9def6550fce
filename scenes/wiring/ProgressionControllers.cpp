// scenes/wiring/ProgressionControllers.cpp — the score and task controllers, configured before they wake.
#include "scenes/wiring/ProgressionControllers.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "flow/GameEventArg.h"
#include "flow/SessionState.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "progression/TaskPool.h"
#include "screens/PlayerPositionView.h"
#include "screens/RaceProgressView.h"
#include "screens/StartView.h"

#include <optional>

namespace {

// Read once for the run.
const std::optional<ScoreSettings>& LoadedScoreSettings() {
    // A function-local static loads on the first call and keeps the outcome, even an empty one, so
    // a file that failed is not tried again during the run.
    static const std::optional<ScoreSettings> settings = ScoreSettings::Load();
    return settings;
}

const std::optional<TaskPool>& LoadedTaskPool() {
    static const std::optional<TaskPool> pool = TaskPool::Load();
    return pool;
}

}  // namespace

// The && stops at the first failure: when the scoring tables cannot be read, this call does not go
// on to the task pool.
bool ProgressionControllers::LoadContent() { return LoadedScoreSettings() && LoadedTaskPool(); }

ScoreController* ProgressionControllers::AddScoreController(GameObject& object) {
    // Tested before anything is added, so on failure the object stays as it was and the
    // dereference below never meets an empty optional.
    if (!LoadedScoreSettings()) return nullptr;
    World::ConstructionScope scope;
    auto* score = object.AddComponent<ScoreController>();
    score->Configure(*LoadedScoreSettings());
    // The views are looked up once, here, so the screens have to be built before this controller.
    score->raceProgressView = Object::FindFirstObjectByType<RaceProgressView>(true);
    score->playerPositionView = Object::FindFirstObjectByType<PlayerPositionView>(true);
    score->startView = Object::FindFirstObjectByType<StartView>(true);
    score->sessionState = &SessionState::Shared();
    score->levelCompleted = &Assets::Get<GameEventArg>("levelCompleted");
    score->levelFailed = &Assets::Get<GameEventArg>("levelFailed");
    return score;
}

TaskController* ProgressionControllers::AddTaskController(GameObject& object) {
    // The same guard as for the score: no component is added without a pool.
    if (!LoadedTaskPool()) return nullptr;
    auto* tasks = object.AddComponent<TaskController>();
    tasks->Configure(*LoadedTaskPool());
    return tasks;
}
