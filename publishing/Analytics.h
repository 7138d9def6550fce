// publishing/Analytics.h — sends the mission events when a level starts, is completed or
// fails; the scene binds the three handlers to the level events.
#pragma once

#include "engine/core/Component.h"
#include "publishing/EventData.h"

struct SessionState;

class Analytics : public Component {
public:
    SessionState* sessionState = nullptr;  // "retry" when its isReload is set (set by the scene)

    void HandleMissionStarted(int level);
    void HandleMissionCompleted(int level);
    void HandleMissionFailed(int level);

private:
    EventData& MissionData(int level);

    EventData missionData;
};
