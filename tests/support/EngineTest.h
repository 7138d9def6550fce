// tests/support/EngineTest.h — a fixture that runs the real loop on the headless backend.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<HeadlessBackend>();
        Engine::Initialize(*backend);
    }

    void TearDown() override {
        Engine::Shutdown();
        TimeControl::Reset();
        InputFeed::Reset();
        ApplicationControl::Reset();
    }

    // Runs n frames of the loop (1/60 s each at the default frame rate).
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Frame();
    }

    // Runs frames until the predicate holds, at most `limit` of them; true if it held.
    template <class Predicate>
    static bool FramesUntil(Predicate&& done, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Engine::Frame();
        }
        return done();
    }

    std::unique_ptr<HeadlessBackend> backend;
};
