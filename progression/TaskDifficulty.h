// progression/TaskDifficulty.h — the three task slots; every current set has one task of each.
#pragma once

enum class TaskDifficulty { Easy = 0, Medium = 1, Hard = 2 };
