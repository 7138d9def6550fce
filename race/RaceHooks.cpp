// race/RaceHooks.cpp — the hooks' storage.
#include "race/RaceHooks.h"

namespace {

std::function<int()>& PositionAnswer() {
    static std::function<int()> answer;
    return answer;
}

}  // namespace

Event<float>& RaceHooks::SpeedBoosterEffect() {
    static Event<float> event;
    return event;
}

Event<Vector3, Quaternion>& RaceHooks::HitParticles() {
    static Event<Vector3, Quaternion> event;
    return event;
}

void RaceHooks::BindPlayerRacePosition(std::function<int()> answer) { PositionAnswer() = std::move(answer); }

std::optional<int> RaceHooks::PlayerRacePosition() {
    const std::function<int()>& answer = PositionAnswer();
    return answer ? std::optional<int>(answer()) : std::nullopt;
}
