// scenes/wiring/ProgressionControllers.h — the main scene's score controller (content/scoring.json, the
// race HUD views it updates, the level events and the session flags) and task controller
// (the pool of content/tasks.json).
#pragma once

class GameObject;
class ScoreController;
class TaskController;

namespace ProgressionControllers {
// Reads the scoring tables and the task pool for the run; false (after logging one line) when
// either is missing or malformed. Start-up calls it, so a bad file stops the game before it plays.
bool LoadContent();
// Null, after logging one line naming the file and the field, when the content cannot be read.
ScoreController* AddScoreController(GameObject& object);
TaskController* AddTaskController(GameObject& object);
}  // namespace ProgressionControllers
