// tests/support/PublishingTest.h — the headless loop with the preferences store on a real
// SQLite file, and the local services tuned for tests: ready after 0.1 s, short cards, no
// session-start card unless a test asks for one.
#pragma once

#include "engine/platform/Preferences.h"
#include "publishing/NimboWrapper.h"
#include "publishing/services/NimboMgr.h"
#include "publishing/services/ServiceOverlay.h"
#include "support/EngineTest.h"
#include "support/PublishingTestSettings.h"
#include "support/TempFolder.h"

#include <chrono>
#include <thread>

class PublishingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        NimboMgr::settings = TestSettings();
    }

    void TearDown() override {
        EngineTest::TearDown();
        Preferences::Close();
    }

    static PublishingSettings TestSettings() { return PublishingTestSettings(); }

    // The façade, set up as the start-up scene does, once the services are ready.
    static NimboWrapper* ReadyFacade() {
        NimboWrapper* nimbo = NimboWrapper::Instance();
        nimbo->InitializeNimboCore();
        NimboWrapper::AppIsReady = true;
        nimbo->ReportAppIsReady();
        EXPECT_TRUE(FramesUntil([] { return NimboWrapper::IsNimboReady; }, 600));
        return nimbo;
    }

    static ServiceOverlay& Overlay() { return *NimboWrapper::Instance()->Manager()->Overlay(); }

    // Runs frames until the predicate holds, for work that waits on real time too (web
    // requests): each frame also lets a little real time pass. The limit only stops a broken
    // test from hanging.
    template <class Predicate>
    static bool FramesUntilReal(Predicate&& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    TempFolder folder;
};
