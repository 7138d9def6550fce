// publishing/Promise.h — the answer to an asynchronous advertising request: resolves exactly
// once with true or false. Handlers attached after it resolved run at once. Copies share one
// state, so the façade and the caller see the same promise.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class Promise {
public:
    using Handler = std::function<void(bool)>;

    Promise() : state(std::make_shared<State>()) {}

    // Resolves the promise; later calls are ignored. Handlers run in the order attached.
    void Resolve(bool value) const {
        if (state->resolved) return;
        state->resolved = true;
        state->value = value;
        std::vector<Handler> handlers;
        handlers.swap(state->handlers);
        for (auto& h : handlers) h(value);
    }

    // Runs `handler` with the result when it comes (at once if it is here).
    const Promise& Done(Handler handler) const {
        if (state->resolved) {
            handler(state->value);
        } else {
            state->handlers.push_back(std::move(handler));
        }
        return *this;
    }

    // A continuation: a new promise resolved with what `next` returns once this one resolves.
    Promise Then(std::function<bool(bool)> next) const {
        Promise chained;
        Done([chained, next = std::move(next)](bool value) { chained.Resolve(next(value)); });
        return chained;
    }

    bool IsPending() const { return !state->resolved; }
    bool IsResolved() const { return state->resolved; }
    // The result; false while pending.
    bool Value() const { return state->resolved && state->value; }

    static Promise Resolved(bool value) {
        Promise p;
        p.Resolve(value);
        return p;
    }

    friend bool operator==(const Promise& a, const Promise& b) { return a.state == b.state; }

private:
    struct State {
        bool resolved = false;
        bool value = false;
        std::vector<Handler> handlers;
    };
    std::shared_ptr<State> state;
};
