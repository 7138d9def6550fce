// progression/TaskController.h — the player's three tasks (one easy, one medium, one hard): draws
// a new set from the pool once the current one is a day old by the local clock, loads and
// saves the set with its progress, adds progress, and pays a task that a saved increment
// completes. Scoring feeds the race's progress and completes tasks at the finish; the tasks
// screen shows them.
#pragma once

#include "engine/platform/DateTime.h"
#include "flow/ControllerBehaviour.h"
#include "progression/Task.h"
#include "progression/TaskSource.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TaskPool;

class TaskController : public ControllerBehaviour<TaskController>, public TaskSource {
public:
    static constexpr std::string_view LastTaskDateKeyStoreKey = "LastTaskDate";
    static constexpr std::string_view CurrentTasksKeyStoreKey = "CurrentTasks";
    // Pool index and progress of the easy, medium and hard task, as stored.
    static constexpr std::string_view DefaultCurrentTasks = "0:0/1:0/2:0";

    // The pool the tasks are drawn from; each scene gets fresh entries.
    void Configure(const TaskPool& pool);
    const std::vector<Task>& Pool() const { return tasks; }

    // Null until the first Initialize has loaded or drawn a set.
    Task* EasyTask() { return Slot(0); }
    Task* MediumTask() { return Slot(1); }
    Task* HardTask() { return Slot(2); }
    // Easy, medium, hard.
    std::array<Task*, 3> Tasks() override { return {Slot(0), Slot(1), Slot(2)}; }
    std::array<const Task*, 3> Tasks() const { return {Slot(0), Slot(1), Slot(2)}; }
    // When the current set was drawn (tick 0 before any draw), and when the next one is due.
    DateTime LastTasksDateTime() const override { return lastTasksDateTime; }
    DateTime NextTasksDateTime() const override { return lastTasksDateTime + TimeSpan::FromDays(1); }
    // From now until the next draw is due; zero once it is.
    TimeSpan TimeUntilNextTasks() const;
    // Progress in memory that the store does not hold yet (during and right after a race).
    bool HasUnsavedProgress() const { return StoredForm() != savedForm; }
    // The set as SaveTasks writes it; empty while no set is loaded.
    std::string StoredForm() const;

    // Loads the stored set, or draws a new one when the stored draw time is at least 24 hours
    // ago (a clock set back draws nothing).
    void Initialize() override;
    // The race starts: progress is remembered for the tasks screen and nothing is just completed.
    void Enable() override;
    // The race ends: the progress is stored.
    void Disable() override;

    // Adds `amount` to every current task of `type`; with `save`, a task that reaches its target
    // is completed and paid at once, and the set is stored. True when a current task has `type`.
    bool TryIncrementTaskProgress(TrophyType type, int amount, bool save);
    // Writes the set as "index:progress/index:progress/index:progress", progress capped at the target.
    void SaveTasks();
    // All three completed, none of them during the current race.
    bool AllTasksPreviouslyCompleted() const override;
    // One stored part, "index:progress": the pool entry with that progress. Entry 0 unchanged
    // (logged) when the part is unreadable; null when the index lies outside the pool.
    Task* ParseTaskFromKeyStore(std::string_view text);

private:
    Task* Slot(size_t slot);
    const Task* Slot(size_t slot) const;
    void DrawTasks();
    void LoadTasks();
    // The entry with the lowest fresh random key among those the filter allows; -1 when none.
    template <class Allowed>
    int PickRandom(Allowed&& allowed) const;

    std::vector<Task> tasks;
    std::array<int, 3> current{-1, -1, -1};  // pool indices of the easy, medium and hard task
    DateTime lastTasksDateTime;
    std::string savedForm;  // what the store holds, as last loaded or written
};
