// racers/OpponentType.h — the three ways a computer racer drives, shared by opponent behaviour,
// the opponent field and the race HUD.
#pragma once

#include <cstdint>
#include <string_view>

enum class OpponentType : int32_t { Rusher = 0, Defensive = 1, Disruptor = 2 };

constexpr std::string_view ToString(OpponentType type) {
    switch (type) {
        case OpponentType::Rusher: return "Rusher";
        case OpponentType::Defensive: return "Defensive";
        case OpponentType::Disruptor: return "Disruptor";
    }
    return "Unknown";
}
