// flow/GameEvent.h — an event asset without an argument; GameEventListener components
// register with it while they are enabled.
#pragma once

#include "flow/ListenerList.h"

class GameEventListener;

class GameEvent {
public:
    void Raise();
    void RegisterListener(GameEventListener* listener) { listeners.Register(listener); }
    void UnregisterListener(GameEventListener* listener) { listeners.Unregister(listener); }
    size_t ListenerCount() const { return listeners.Count(); }

private:
    ListenerList<GameEventListener> listeners;
};
