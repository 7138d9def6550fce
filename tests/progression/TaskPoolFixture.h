// tests/progression/TaskPoolFixture.h — a small task pool with known indices: three easy, three
// medium and four hard entries of mixed trophy types, and a task controller on it.
#pragma once

#include "engine/core/GameObject.h"
#include "progression/TaskController.h"
#include "progression/TaskPool.h"

// Supplies a fixed pool and a controller configured with it but not yet initialized, so a test can
// first write the stored values that Initialize will read. The caller then calls Initialize, and
// destroys the object if it needs another in the same test.
inline Task MakeTask(TaskDifficulty difficulty, TrophyType type, int max, int trophies, const char* description) {
    Task t;
    t.Difficulty = difficulty;
    t.TrophyType = type;
    t.Max = max;
    t.TrophyCount = trophies;
    t.Description = description;
    t.LocalizationKey = "TaskWaterRamp";
    return t;
}

// Tests name entries by index in stored strings and rely on their targets: "5:2" is complete only
// because entry 5 wants 2. Add new entries at the end.
inline TaskPool SmallPool() {
    using D = TaskDifficulty;
    using T = TrophyType;
    TaskPool pool;
    pool.tasks = {
        MakeTask(D::Easy, T::WaterRamp, 3, 2, "Jump off 3 water ramps"),        // 0
        MakeTask(D::Easy, T::SpeedBooster, 3, 2, "Hit 3 speed boosters"),       // 1
        MakeTask(D::Easy, T::ThirdPlace, 1, 2, "Finish a race on the podium"),  // 2
        MakeTask(D::Medium, T::WaterRamp, 10, 4, "Jump off 10 water ramps"),    // 3
        MakeTask(D::Medium, T::SecondPlace, 1, 4, "Finish in the top two"),     // 4
        MakeTask(D::Medium, T::Upgrade, 2, 4, "Buy 2 upgrades"),                // 5
        MakeTask(D::Hard, T::FirstPlace, 1, 8, "Win a race"),                   // 6
        MakeTask(D::Hard, T::JumpOverOpponent, 5, 8, "Jump over 5 racers"),     // 7
        MakeTask(D::Hard, T::PassOpponent, 20, 8, "Overtake 20 racers"),        // 8
        MakeTask(D::Hard, T::PointAmount, 100, 8, "Earn 100 points"),           // 9
    };
    // The index is the position in the list, the number that the stored form uses.
    for (size_t i = 0; i < pool.tasks.size(); ++i) pool.tasks[i].Index = static_cast<int>(i);
    return pool;
}

inline TaskController* AddTaskController(const TaskPool& pool = SmallPool()) {
    auto* tasks = GameObject::Create("TaskController")->AddComponent<TaskController>();
    tasks->Configure(pool);
    return tasks;
}
