// flow/GameEventListener.h — invokes its responses when its GameEvent is raised; registered
// while the component is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class GameEvent;

class GameEventListener : public Component {
public:
    GameEvent* Event = nullptr;
    ::Event<> Response;

    void OnEventRaised() { Response.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
