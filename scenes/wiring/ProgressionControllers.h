// scenes/wiring/ProgressionControllers.h — the main scene's score controller (content/scoring.json, the
// race HUD views it updates, the level events and the session flags) and task controller
// (the pool of content/tasks.json).
#pragma once

class GameObject;
class ScoreController;
class TaskController;

namespace ProgressionControllers {
// Null, after logging one line naming the file and the field, when the content cannot be read.
ScoreController* AddScoreController(GameObject& object);
TaskController* AddTaskController(GameObject& object);
}  // namespace ProgressionControllers
