// progression/TaskSource.h — what the screens read from the tasks: the current three, when they were
// drawn and when the next set is due, and a fresh look at the clock. The task controller
// implements it; tests drive the screens with a stand-in of their own.
#pragma once

#include "engine/platform/DateTime.h"
#include "progression/Task.h"

#include <array>

class TaskSource {
public:
    virtual ~TaskSource() = default;

    // The stand-in when one is set, else the loaded task controller; null without either.
    static TaskSource* Current();
    // Drives the screens with `source` instead of the task controller; null ends it.
    static void SetStandIn(TaskSource* source) { standIn = source; }

    // Easy, medium, hard; an entry is null while no set is loaded. The tasks screen clears
    // JustCompleted once it has shown a task's reward.
    virtual std::array<Task*, 3> Tasks() = 0;
    // Loads the stored set, or draws a new one when the current set is a day old.
    virtual void Initialize() = 0;
    virtual DateTime LastTasksDateTime() const = 0;
    virtual DateTime NextTasksDateTime() const = 0;
    // All three completed, none of them during the current race.
    virtual bool AllTasksPreviouslyCompleted() const = 0;

private:
    static inline TaskSource* standIn = nullptr;
};
