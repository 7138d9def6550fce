// flow/IGameEventListener.h — what a GameEventArg calls when it is raised.
#pragma once

#include <any>

class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(const std::any& param) = 0;
};
