// progression/TaskPool.h — the authored pool the current tasks are drawn from (content/tasks.json),
// checked so that every draw can complete: for each easy task and each medium task of another
// trophy type there is a hard task of a third type.
#pragma once

#include "progression/Task.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct TaskPool {
    std::vector<Task> tasks;  // in pool order; Index is each entry's position

    // Nothing, and one line naming the file and the field in `error`, on faulty content: a
    // missing field, a target below 1, a trophy type nothing in the game raises, or a pool in
    // which some draw could not complete.
    static std::optional<TaskPool> FromJson(const nlohmann::json& json, std::string& error);
    // content/tasks from the content folder; nothing after logging that one line.
    static std::optional<TaskPool> Load();
};
