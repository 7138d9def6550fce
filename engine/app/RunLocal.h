// engine/app/RunLocal.h — a value kept for one run of the loop (from Engine::Initialize to the
// next one): a new run reads the initial value again. For state that lives "for the whole run"
// in static storage, so that a process running the loop several times (tests) starts each run
// as a fresh process would.
#pragma once

#include "engine/app/Engine.h"

#include <cstdint>
#include <utility>

template <class T>
class RunLocal {
public:
    RunLocal() = default;
    explicit RunLocal(T initialValue) : initial(initialValue), value(std::move(initialValue)) {}

    RunLocal& operator=(T v) {
        Refresh();
        value = std::move(v);
        return *this;
    }
    operator const T&() const {
        Refresh();
        return value;
    }
    // The value to change in place.
    T& Value() {
        Refresh();
        return value;
    }

private:
    void Refresh() const {
        if (run == Engine::RunNumber()) return;
        run = Engine::RunNumber();
        value = initial;
    }

    T initial{};
    mutable T value{};
    mutable uint64_t run = 0;
};
