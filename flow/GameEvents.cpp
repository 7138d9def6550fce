// flow/GameEvents.cpp — raising the events and the listeners' registration.
#include "engine/core/Log.h"
#include "flow/GameEvent.h"
#include "flow/GameEventArg.h"
#include "flow/GameEventArgs.h"
#include "flow/GameEventIntListener.h"
#include "flow/GameEventListener.h"

// Passes each raise on to the registered listeners, which join and leave their event as they are
// enabled and disabled. Integers travel inside std::any and are unpacked by the listener.
void GameEvent::Raise() {
    listeners.RaiseEach([](GameEventListener& l) { l.OnEventRaised(); });
}

void GameEventArgs::Raise(int value) {
    const std::any param = value;
    listeners.RaiseEach([&](GameEventIntListener& l) { l.OnEventRaised(param); });
}

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventIntListener::OnEventRaised(const std::any& param) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must be
    // exactly int: a long or unsigned value goes to the error branch.
    if (const int* value = std::any_cast<int>(&param)) {
        Response.Raise(*value);
    } else {
        Log::Error("GameEventIntListener: expected an integer, got {}", param.type().name());
    }
}

void GameEventIntListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventIntListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}
