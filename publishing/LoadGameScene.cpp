// publishing/LoadGameScene.cpp — start-up: the services, the hold, wait, check and ready routines.
#include "publishing/LoadGameScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "publishing/NimboWrapper.h"

#include <algorithm>

// Carries the game from the start-up scene into the main scene. Awake subscribes to the façade's
// events, initialises it and prepares four routines as members. The ready event starts the hold
// routine, which goes straight to the ready routine in a first session and otherwise starts the
// wait and check routines side by side. The check routine moves on after about two seconds, unless
// a pending session-start card stops it first; then the placement's answer moves on. StartOnce
// lets each prepared routine start a single time, so these paths cannot load the main scene twice.
void LoadGameScene::Awake() {
    nimbo = NimboWrapper::Instance();
    NativeLog("Load Game Scene:: Awake");
    nimboReady = false;
    isAppInBG = false;
    configurationLoaded = false;
    Ref<LoadGameScene> self = this;
    readySubscription = NimboWrapper::NimboReadyEvent().Add([self] {
        if (self) self->OnNimboReady();
    });
    configurationSubscription = NimboWrapper::OnConfigurationLoaded().Add([self] {
        if (self) self->OnConfigurationLoaded();
    });
    InitializeNimbo();
    hold = HoldForSessionStart();
    wait = WaitForSessionStart();
    check = CheckForSessionStart();
    ready = PerformReady();
}

void LoadGameScene::OnDestroy() {
    NimboWrapper::NimboReadyEvent().Remove(readySubscription);
    NimboWrapper::OnConfigurationLoaded().Remove(configurationSubscription);
}

void LoadGameScene::NativeLog(const std::string& line) const {
    if (nimbo) {
        nimbo->NativeLog(line);
    } else {
        Log::Info(line);
    }
}

void LoadGameScene::InitializeNimbo() {
    NativeLog("Load Game Scene:: InitializeNimbo");
    if (!nimbo) return;
    nimbo->InitializeNimboCore();
    // HoldForSessionStart reads this flag too and then holds for no time at all.
    NimboWrapper::AppIsReady = true;
    nimbo->ReportAppIsReady();
    NativeLog("Load Game Scene:: Report App is Ready");
}

void LoadGameScene::OnNimboReady() {
    nimboReady = true;
    NativeLog("Load Game Scene:: OnNimboReady");
    // One ready event is enough: the hold routine is used up by the start below.
    NimboWrapper::NimboReadyEvent().Remove(readySubscription);
    holdHandle = StartOnce(hold);
}

void LoadGameScene::OnConfigurationLoaded() {
    if (configurationLoaded) return;
    NimboWrapper::OnConfigurationLoaded().Remove(configurationSubscription);
    configurationLoaded = true;
}

void LoadGameScene::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        isAppInBG = true;
    } else if (isAppInBG) {
        ComeBack("Load Game Scene:: OnApplicationFocus");
    }
}

void LoadGameScene::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        isAppInBG = true;
    } else if (isAppInBG) {
        ComeBack("Load Game Scene:: OnApplicationPause");
    }
}

void LoadGameScene::ComeBack(const char* line) {
    // Focus and pause can both report the same return. The first to arrive clears the flag, and
    // the other then does nothing.
    isAppInBG = false;
    NativeLog(line);
    // Initialises again only while the ready event has not come; after it, a return to the
    // foreground changes nothing here.
    if (!nimboReady) InitializeNimbo();
}

RoutineHandle LoadGameScene::StartOnce(std::optional<Routine>& routine) {
    if (!routine) return {};
    RoutineHandle handle = StartRoutine(std::move(*routine));
    // Moving the routine out leaves the optional engaged, so without this reset a second call
    // would start a moved-from routine.
    routine.reset();
    return handle;
}


Routine LoadGameScene::HoldForSessionStart() {
    NativeLog("Starting::HoldForSessionStart");
    // The || binds before the ?:, so either condition gives 0 and the loop below is skipped;
    // otherwise up to two seconds are counted down by frame time.
    float w = Application::IsEditor() || NimboWrapper::AppIsReady ? 0.0f : 2.0f;
    while (nimbo && nimbo->SessionStartState == SessionStateState::Loading && w > 0.0001f) {
        w -= Time::DeltaTime();
        co_await NextFrame();
    }
    // Cleared before the check routine starts, because its loop runs only while this is false.
    sessionStartReady = false;
    mainSceneLoaded = false;
    NativeLog("Ending::HoldForSessionStart");
    // In a first session the wait routine never starts, so no session-start placement is shown.
    if (firstSession) {
        readyHandle = StartOnce(ready);
    } else {
        waitHandle = StartOnce(wait);
        checkHandle = StartOnce(check);
    }
}

Routine LoadGameScene::WaitForSessionStart() {
    if (sessionStartReady) co_await NextFrame();
    NativeLog("Starting::WaitForSessionStart");
    co_await Until([this] { return !nimbo || nimbo->SessionStartState == SessionStateState::PendingView; });
    // Without a façade no card can be shown; the check routine is still running and moves on when
    // its time is up.
    if (!nimbo) co_return;
    // From here the time limit is off: the main scene waits for the placement's answer, however
    // long the card stays open.
    StopRoutine(checkHandle);
    sessionStartReady = true;
    NativeLog("Ending::WaitForSessionStart");
    Ref<LoadGameScene> self = this;
    // The answer's value is ignored, so a placement that showed nothing moves on as well. The
    // loader may be gone by then, hence the Ref.
    nimbo->ShowLocation(NimboLocation::sessionStart, false).Done([self](bool) {
        if (!self) return;
        self->readyHandle = self->StartOnce(self->ready);
        self->NativeLog("SessionStart::Show Completed");
    });
}

Routine LoadGameScene::CheckForSessionStart() {
    NativeLog("Starting::CheckForSessionStart");
    // Counted down by frame time: at 0.02 s a frame this is about 100 frames.
    float w = 2.0f;
    while (!sessionStartReady && w > 0.00001f) {
        w -= Time::DeltaTime();
        co_await NextFrame();
    }
    NativeLog("Ending::CheckForSessionStart");
    // Does nothing when the ready routine has already been started from elsewhere.
    readyHandle = StartOnce(ready);
}

// The loader outlives the start-up scene by the one frame it waits, so it can ask for the
// banner once the main scene is in; then it goes. The wait routine stops too, so a card that
// becomes pending during that frame is not shown over the main scene.
Routine LoadGameScene::PerformReady() {
    NativeLog("Starting::PerformReady");
    mainSceneLoaded = true;
    StopRoutine(checkHandle);
    StopRoutine(holdHandle);
    StopRoutine(waitHandle);
    // Has to come before the load: Single mode replaces the start-up scene, and this routine would
    // end with its object before reaching the banner.
    Object::DontDestroyOnLoad(&GetGameObject());
    SceneManager::LoadScene(GameController::MainSceneIndexOffset, LoadSceneMode::Single);
    co_await NextFrame();
    NativeLog("Ending::PerformReady");
    if (nimbo) nimbo->ShowBanner();
    Object::Destroy(&GetGameObject());
}
