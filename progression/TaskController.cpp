// progression/TaskController.cpp — the daily draw, the stored form, progress and saved completion.
#include "progression/TaskController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "progression/ScoreController.h"
#include "progression/TaskPool.h"
#include "save/HCKeyStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

// Keeps a pool of tasks and three current ones, held as indices into that pool. Initialize either
// draws a new set, once a day has passed, or restores the stored text of the form
// "index:value/index:value/index:value". During play, progress is added directly to the pool
// entries and saved when a caller asks for it or the race ends. Configure has to come first,
// because both the draw and the restore need the pool.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

// Empty parts are kept, so "a//b" gives three parts and an empty text gives one. The parts are
// views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t cut = text.find(separator, start);
        parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

}  // namespace

void TaskController::Configure(const TaskPool& pool) {
    tasks = pool.tasks;
    for (size_t i = 0; i < tasks.size(); ++i) tasks[i].Index = static_cast<int>(i);
    // -1 marks an empty slot, for which Slot returns null. Old indices would point at unrelated
    // tasks in the new pool.
    current = {-1, -1, -1};
}

const Task* TaskController::Slot(size_t slot) const {
    const int i = current[slot];
    return i >= 0 && i < static_cast<int>(tasks.size()) ? &tasks[static_cast<size_t>(i)] : nullptr;
}

Task* TaskController::Slot(size_t slot) { return const_cast<Task*>(std::as_const(*this).Slot(slot)); }

void TaskController::Initialize() {
    const std::string stored = HCKeyStore::GetString(LastTaskDateKeyStoreKey, "0");
    if (const std::optional<DateTime> last = DateTime::ParseTicks(stored, DateTimeKind::Local)) {
        lastTasksDateTime = *last;
        // Counts a full 24 hours, not a change of calendar date: a set drawn at 18:00 is still
        // loaded at 09:00 the next morning.
        if (Clock::Now() - *last >= TimeSpan::FromDays(1)) {
            DrawTasks();
            return;
        }
    } else {
        Log::Error("Could not parse last task date from KeyStore! It should be specified in ticks!");
    }
    LoadTasks();
    // A stored set too broken to fill all three slots would leave the player without tasks
    // until the next draw is due; a fresh set replaces it.
    const std::array<Task*, 3> set = Tasks();
    if (std::any_of(set.begin(), set.end(), [](const Task* t) { return !t; })) DrawTasks();
}

// Gives every entry a random key and returns the allowed one with the lowest, so allowed entries
// have equal chances without a filtered list. With keys 0.7, 0.2 and 0.4 and the second entry not
// allowed, the third wins. Returns -1 if nothing is allowed.
template <class Allowed>
int TaskController::PickRandom(Allowed&& allowed) const {
    int picked = -1;
    float lowest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const float key = Random::Value();
        if (allowed(tasks[i]) && key < lowest) {
            lowest = key;
            picked = static_cast<int>(i);
        }
    }
    return picked;
}

void TaskController::DrawTasks() {
    for (size_t i = 0; i < tasks.size(); ++i) tasks[i].Index = static_cast<int>(i);
    const int easy = PickRandom([](const Task& t) { return t.Difficulty == TaskDifficulty::Easy; });
    // The fallback type merely lets the next picks run; a missing pick is caught by the check
    // after them.
    const TrophyType easyType = easy >= 0 ? tasks[static_cast<size_t>(easy)].TrophyType : TrophyType::WaterRamp;
    const int medium = PickRandom([&](const Task& t) {
        return t.Difficulty == TaskDifficulty::Medium && t.TrophyType != easyType;
    });
    const TrophyType mediumType = medium >= 0 ? tasks[static_cast<size_t>(medium)].TrophyType : easyType;
    const int hard = PickRandom([&](const Task& t) {
        return t.Difficulty == TaskDifficulty::Hard && t.TrophyType != easyType && t.TrophyType != mediumType;
    });
    // Falls back to the stored set and returns before the date is written, so a draw that was due
    // stays due at the next Initialize.
    if (easy < 0 || medium < 0 || hard < 0) {
        Log::Error("TaskController: the task pool has no easy, medium and hard task of three trophy types; no new tasks drawn");
        LoadTasks();
        return;
    }
    current = {easy, medium, hard};
    // A fresh task starts from nothing, whatever an earlier set in this scene left on the entry.
    for (Task* task : Tasks()) {
        task->Value = 0;
        task->RaceStartValue = 0;
        task->Completed = false;
        task->JustCompleted = false;
    }
    SaveTasks();
    lastTasksDateTime = Clock::Now();
    HCKeyStore::SetString(LastTaskDateKeyStoreKey, std::to_string(lastTasksDateTime.Ticks()));
}

// Fills the slots in order and stops at the first part that gives no task, leaving that slot and
// the later ones as they were. Initialize then draws a new set if any slot is empty.
void TaskController::LoadTasks() {
    const std::string stored = HCKeyStore::GetString(CurrentTasksKeyStoreKey, DefaultCurrentTasks);
    savedForm = stored;
    const std::vector<std::string_view> parts = Split(stored, '/');
    for (size_t slot = 0; slot < current.size(); ++slot) {
        Task* task = slot < parts.size() ? ParseTaskFromKeyStore(parts[slot]) : nullptr;
        if (!task) {
            Log::Error("Could not parse tasks from KeyStore!");
            return;
        }
        current[slot] = task->Index;
    }
    // Completion is not stored but derived: a finished task is saved with its value at Max, so
    // "4:10" with a Max of 10 loads as completed.
    for (Task* task : Tasks()) task->Completed = task->Value >= task->Max;
    // Replaces the raw text with the normalised one, in which values past the target are capped.
    savedForm = StoredForm();
}

// Treats two kinds of bad input differently: text that is not "number:number" yields the first
// pool entry with its value untouched, while a well-formed index outside the pool yields null,
// which ends the load.
Task* TaskController::ParseTaskFromKeyStore(std::string_view text) {
    const size_t colon = text.find(':');
    int index = 0;
    int value = 0;
    if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), index) ||
        !ParseInt(text.substr(colon + 1), value)) {
        Log::Error("Could not parse task! Using default task.");
        return tasks.empty() ? nullptr : &tasks.front();
    }
    if (index < 0 || index >= static_cast<int>(tasks.size())) return nullptr;
    Task& task = tasks[static_cast<size_t>(index)];
    task.Value = value;
    return &task;
}

void TaskController::Enable() {
    for (Task* task : Tasks()) {
        if (!task) continue;
        // Also separates older completions from new ones: with JustCompleted cleared, a task
        // finished earlier counts as previously completed.
        task->RaceStartValue = task->Value;
        task->JustCompleted = false;
    }
}

void TaskController::Disable() { SaveTasks(); }

// With save false only the value moves, and completion is left to the score controller at the
// finish. With save true a task that reaches its target is completed and paid at once: value 9 of
// 10 plus 3 becomes 12, pays its trophies and is stored as 10. The result tells whether a current
// task has this type, even one already completed.
bool TaskController::TryIncrementTaskProgress(TrophyType type, int amount, bool save) {
    bool matched = false;
    for (Task* task : Tasks()) {
        if (!task || task->TrophyType != type) continue;
        matched = true;
        task->AddToValue(amount);
        // Completed is tested before TryComplete, otherwise each further event would pay the same
        // task again.
        if (!save || task->Completed || !task->TryComplete()) continue;
        task->JustCompleted = true;
        if (ScoreController* score = ScoreController::Instance()) {
            score->UpdateTrophies(task->TrophyCount);
        } else {
            Log::Error("TaskController: no ScoreController to pay task \"{}\"", task->Description);
        }
    }
    if (save) SaveTasks();
    return matched;
}

// An empty text means that a slot is unfilled; SaveTasks relies on this to leave the stored set
// alone instead of overwriting it.
std::string TaskController::StoredForm() const {
    const std::array<const Task*, 3> set = Tasks();
    if (std::any_of(set.begin(), set.end(), [](const Task* t) { return !t; })) return {};
    const auto part = [](const Task& t) { return fmt::format("{}:{}", t.Index, t.CappedValue()); };
    return fmt::format("{}/{}/{}", part(*set[0]), part(*set[1]), part(*set[2]));
}

void TaskController::SaveTasks() {
    const std::string text = StoredForm();
    if (text.empty()) {
        Log::Warning("TaskController: no tasks loaded yet; nothing saved");
        return;
    }
    HCKeyStore::SetString(CurrentTasksKeyStoreKey, text);
    savedForm = text;
    Log::Info("Saved tasks: " + text);
}

TimeSpan TaskController::TimeUntilNextTasks() const {
    const TimeSpan left = NextTasksDateTime() - Clock::Now();
    // Clamped to zero, since the due time can pass while the current set is still in use.
    return left > TimeSpan() ? left : TimeSpan();
}

// False as soon as one task was completed since the race started, so a set finished in this race
// is not yet reported.
bool TaskController::AllTasksPreviouslyCompleted() const {
    for (size_t slot = 0; slot < current.size(); ++slot) {
        const Task* task = Slot(slot);
        if (!task || !task->Completed || task->JustCompleted) return false;
    }
    return true;
}

TaskSource* TaskSource::Current() { return standIn ? standIn : TaskController::Instance(); }
