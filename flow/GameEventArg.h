// flow/GameEventArg.h — an event asset carrying any value (the game passes an integer).
#pragma once

#include "flow/IGameEventListener.h"
#include "flow/ListenerList.h"

#include <any>

class GameEventArg {
public:
    void Raise(const std::any& param) {
        listeners.RaiseEach([&](IGameEventListener& l) { l.OnEventRaised(param); });
    }
    void RegisterListener(IGameEventListener* listener) { listeners.Register(listener); }
    void UnregisterListener(IGameEventListener* listener) { listeners.Unregister(listener); }
    size_t ListenerCount() const { return listeners.Count(); }

private:
    ListenerList<IGameEventListener> listeners;
};
