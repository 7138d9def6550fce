// flow/GameFlow.cpp — the step and question tables.
#include "flow/GameFlow.h"

#include <array>

namespace {

// Routes a call from one enum value to whatever function was bound for it, so the caller needs no
// header of the controller that does the work. Bind and Unbind write a slot, Run and Ask read it,
// and an empty std::function is the mark of an unbound slot. Each array is sized by its enum's
// closing Count, so a new enumerator must stand before Count to get a slot.
struct Tables {
    std::array<std::function<void()>, static_cast<size_t>(FlowStep::Count)> steps;
    std::array<std::function<std::optional<int>()>, static_cast<size_t>(FlowQuery::Count)> queries;
    std::array<std::function<std::optional<std::string>()>, static_cast<size_t>(FlowText::Count)> texts;
};

// Built on the first call, so binding works however early it happens.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

void GameFlow::Bind(FlowStep step, std::function<void()> action) { T().steps[static_cast<size_t>(step)] = std::move(action); }
void GameFlow::Unbind(FlowStep step) { T().steps[static_cast<size_t>(step)] = nullptr; }

void GameFlow::Run(FlowStep step) {
    // A copy: an action may rebind its own step.
    if (auto action = T().steps[static_cast<size_t>(step)]) action();
}

void GameFlow::Bind(FlowQuery query, std::function<std::optional<int>()> answer) {
    T().queries[static_cast<size_t>(query)] = std::move(answer);
}
void GameFlow::Unbind(FlowQuery query) { T().queries[static_cast<size_t>(query)] = nullptr; }

// An empty result means either no bound answer or an answer that returned nothing; the caller
// cannot tell which.
std::optional<int> GameFlow::Ask(FlowQuery query) {
    auto& answer = T().queries[static_cast<size_t>(query)];
    return answer ? answer() : std::nullopt;
}

void GameFlow::Bind(FlowText query, std::function<std::optional<std::string>()> answer) {
    T().texts[static_cast<size_t>(query)] = std::move(answer);
}
void GameFlow::Unbind(FlowText query) { T().texts[static_cast<size_t>(query)] = nullptr; }

std::optional<std::string> GameFlow::Ask(FlowText query) {
    auto& answer = T().texts[static_cast<size_t>(query)];
    return answer ? answer() : std::nullopt;
}

void GameFlow::UnbindAll() { T() = Tables(); }
