// progression/TaskPool.cpp — reading the task pool and checking that every draw completes.
#include "progression/TaskPool.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"
#include "progression/ScoreTypeNames.h"

#include <fmt/format.h>

namespace {

// Turns the JSON pool into Task entries and gives up on the whole pool at the first fault.
// FromJson checks the outer object, has ReadTask build each entry, numbers the entry by position,
// and then asks FindDeadDraw whether some choice of tasks cannot be extended to three different
// trophy types. Failures come back as an empty optional, with the message in the caller's error
// string.
constexpr const char* ResourceName = "tasks";

std::optional<Task> ReadTask(const nlohmann::json& json, const std::string& where, std::string& error) {
    FieldReader f(json, where, error);
    f.OnlyKnown({"Description", "LocalizationKey", "TrophyType", "Difficulty", "Max", "TrophyCount"});
    Task task;
    std::string type;
    std::string difficulty;
    f.String("Description", task.Description);
    f.String("LocalizationKey", task.LocalizationKey);
    f.String("TrophyType", type);
    f.String("Difficulty", difficulty);
    f.Int("Max", task.Max, Required.In(1, 100000));
    f.Int("TrophyCount", task.TrophyCount, Required.In(0, 100000));
    // Stops before the two names are parsed, so the checks below judge only values that passed
    // their field reads.
    if (!f.Ok()) return std::nullopt;
    const auto trophyType = ParseTrophyType(type);
    const auto taskDifficulty = ParseTaskDifficulty(difficulty);
    // The order matters: a missing trophyType is caught before the HitOpponent test dereferences
    // it.
    if (task.Description.empty()) f.Fail("Description", "is empty");
    else if (task.LocalizationKey.empty()) f.Fail("LocalizationKey", "is empty");
    else if (!trophyType) f.Fail("TrophyType", fmt::format("'{}' is not a known type", type));
    // Nothing in the game raises it, so such a task could never be completed.
    else if (*trophyType == TrophyType::HitOpponent) f.Fail("TrophyType", "'HitOpponent' is never raised");
    else if (!taskDifficulty) f.Fail("Difficulty", fmt::format("'{}' is not Easy, Medium or Hard", difficulty));
    if (!f.Ok()) return std::nullopt;
    // Both optionals hold a value here, because the chain above fails the reader when either is
    // empty.
    task.TrophyType = *trophyType;
    task.Difficulty = *taskDifficulty;
    return task;
}

// The first easy task, or easy and medium pair, that leaves the next pick without a candidate.
std::string FindDeadDraw(const std::vector<Task>& tasks) {
    auto any = [&](TaskDifficulty difficulty, auto&& allowed) {
        for (const Task& t : tasks) {
            if (t.Difficulty == difficulty && allowed(t)) return true;
        }
        return false;
    };
    if (!any(TaskDifficulty::Easy, [](const Task&) { return true; })) return "has no easy task";
    for (const Task& easy : tasks) {
        if (easy.Difficulty != TaskDifficulty::Easy) continue;
        // Compares trophy types, not difficulty: a medium or hard task passes when its type
        // differs from this easy task's.
        const auto notEasy = [&](const Task& t) { return t.TrophyType != easy.TrophyType; };
        if (!any(TaskDifficulty::Medium, notEasy))
            return fmt::format("has no medium task of another type than the easy task '{}'", easy.Description);
        // Tries each medium task that could follow this easy one. With an easy Upgrade task and a
        // medium WaterRamp task, a pool whose hard tasks are all Upgrade or WaterRamp is reported.
        for (const Task& medium : tasks) {
            if (medium.Difficulty != TaskDifficulty::Medium || !notEasy(medium)) continue;
            const auto third = [&](const Task& t) { return notEasy(t) && t.TrophyType != medium.TrophyType; };
            if (!any(TaskDifficulty::Hard, third))
                return fmt::format("has no hard task of a third type after '{}' and '{}'", easy.Description,
                                   medium.Description);
        }
    }
    // Empty means that no dead end was found; the caller tests for exactly that.
    return {};
}

}  // namespace

std::optional<TaskPool> TaskPool::FromJson(const nlohmann::json& json, std::string& error) {
    const std::string where = Resources::PathOf(ResourceName).string();
    FieldReader f(json, where + ":", error);
    f.OnlyKnown({"tasks"});
    const nlohmann::json* entries = f.Array("tasks", Required.AtMost(1000));
    if (!f.Ok()) return std::nullopt;
    TaskPool pool;
    for (size_t i = 0; i < entries->size(); ++i) {
        std::optional<Task> task = ReadTask((*entries)[i], fmt::format("{}: tasks[{}]", where, i), error);
        if (!task) return std::nullopt;
        // The stored set refers to tasks by this position, so reordering the entries changes which
        // tasks an existing save points to.
        task->Index = static_cast<int>(i);
        pool.tasks.push_back(std::move(*task));
    }
    // Runs only after the loop, since an entry's partners may stand anywhere in the list.
    if (const std::string dead = FindDeadDraw(pool.tasks); !dead.empty()) {
        f.Fail("tasks", dead);
        return std::nullopt;
    }
    return pool;
}

std::optional<TaskPool> TaskPool::Load() { return LoadRecord<TaskPool>(ResourceName); }
