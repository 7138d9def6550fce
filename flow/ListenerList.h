// flow/ListenerList.h — the listener list the game events share: append, remove, and a raise
// from the last registered to the first, so a listener may unregister itself while called.
#pragma once

#include "flow/GameErrors.h"

#include <algorithm>
#include <vector>

template <class Listener>
class ListenerList {
public:
    void Register(Listener* listener) {
        if (Contains(listener)) throw InvalidOperationError("Duplicate key");
        listeners.push_back(listener);
    }

    void Unregister(Listener* listener) {
        auto it = std::find(listeners.begin(), listeners.end(), listener);
        if (it == listeners.end()) throw InvalidOperationError("No listener to remove");
        listeners.erase(it);
    }

    template <class Call>
    void RaiseEach(Call&& call) {
        for (size_t i = listeners.size(); i-- > 0;) {
            if (i < listeners.size()) call(*listeners[i]);
        }
    }

    bool Contains(const Listener* listener) const {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }
    size_t Count() const { return listeners.size(); }

private:
    std::vector<Listener*> listeners;
};
