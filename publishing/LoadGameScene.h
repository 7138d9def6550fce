// publishing/LoadGameScene.h — the start-up scene's logic: brings up the publishing services, gives
// the session-start card a chance to show, then loads the main scene in place of this one.
// The main scene loads right after the card closes, or 2 seconds after the services became
// ready when no card became pending by then. Readiness itself is awaited without a limit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

class NimboWrapper;

class LoadGameScene : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

private:
    void InitializeNimbo();
    void OnNimboReady();
    void OnConfigurationLoaded();
    void ComeBack(const char* line);
    void NativeLog(const std::string& line) const;
    RoutineHandle StartOnce(std::optional<Routine>& routine);

    Routine HoldForSessionStart();
    Routine WaitForSessionStart();
    Routine CheckForSessionStart();
    Routine PerformReady();

    bool isAppInBG = false;
    Ref<NimboWrapper> nimbo;
    bool sessionStartReady = false;  // the session-start card is pending and being shown
    bool mainSceneLoaded = false;    // the main scene load has been asked for
    bool firstSession = false;       // nothing sets it: the wait and check routines always run
    bool nimboReady = false;
    bool configurationLoaded = false;

    // Made once at creation, each started at most once.
    std::optional<Routine> hold;
    std::optional<Routine> wait;
    std::optional<Routine> check;
    std::optional<Routine> ready;
    RoutineHandle holdHandle;
    RoutineHandle waitHandle;
    RoutineHandle checkHandle;
    RoutineHandle readyHandle;
    EventSubscription readySubscription;
    EventSubscription configurationSubscription;
};
