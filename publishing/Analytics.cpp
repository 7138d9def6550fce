// publishing/Analytics.cpp — the five mission parameters, then the event and the tutorial step.
#include "publishing/Analytics.h"

#include "flow/GameFlow.h"
#include "flow/SessionState.h"
#include "publishing/EventParams.h"
#include "publishing/SendDeltaEvent.h"

#include <string>

// Sends one analytics event for each mission outcome and then runs a tutorial step of the game
// flow. The three handlers share MissionData, which refills a single member and returns a
// reference to it, so its content holds only until the next call.
EventData& Analytics::MissionData(int level) {
    missionData.clear();
    const std::string levelText = std::to_string(level);
    SetEventParameter(missionData, EventParams::isTutorial, false);
    SetEventParameter(missionData, EventParams::missionID, levelText);
    SetEventParameter(missionData, EventParams::missionName, levelText);
    // Spelled out as std::string because older variant rules turn a bare text pointer into the
    // bool alternative. Without a session state the type is "new".
    SetEventParameter(missionData, EventParams::missionStartedType,
                      std::string(sessionState && sessionState->isReload ? "retry" : "new"));
    return SetEventParameter(missionData, EventParams::userXP, 0);
}

void Analytics::HandleMissionStarted(int level) {
    SendDeltaEvent::MissionStarted(MissionData(level));
    GameFlow::Run(FlowStep::TutorialMissionStartedScheme);
}

void Analytics::HandleMissionCompleted(int level) {
    SendDeltaEvent::MissionCompleted(MissionData(level));
    GameFlow::Run(FlowStep::TutorialMissionCompletedScheme);
}

void Analytics::HandleMissionFailed(int level) {
    SendDeltaEvent::MissionFailed(MissionData(level));
    // A failed mission runs the same step as a completed one; only the event differs.
    GameFlow::Run(FlowStep::TutorialMissionCompletedScheme);
}
