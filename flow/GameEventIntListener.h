// flow/GameEventIntListener.h — invokes its integer responses when its GameEventArg is raised;
// registered while the component is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/IGameEventListener.h"

class GameEventArg;

// Callbacks taking one integer, bound when the scene is authored.
using IntEventResponse = ::Event<int>;

class GameEventIntListener : public Component, public IGameEventListener {
public:
    GameEventArg* Event = nullptr;
    IntEventResponse Response;

    // Takes the integer out of the value; anything else is logged and ignored.
    void OnEventRaised(const std::any& param) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
