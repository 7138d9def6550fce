// flow/GameEventArgs.h — an event asset carrying an integer to GameEventIntListener components.
#pragma once

#include "flow/ListenerList.h"

class GameEventIntListener;

class GameEventArgs {
public:
    void Raise(int value);
    void RegisterListener(GameEventIntListener* listener) { listeners.Register(listener); }
    void UnregisterListener(GameEventIntListener* listener) { listeners.Unregister(listener); }
    size_t ListenerCount() const { return listeners.Count(); }

private:
    ListenerList<GameEventIntListener> listeners;
};
