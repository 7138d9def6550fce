// app/RaceRun.cpp — the recorder is fed after the frame's scripts, before drawing.
#include "app/RaceRun.h"

#include "engine/app/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cstdio>

RaceRun::RaceRun(int races, bool json) : races(races), json(json) {
    recorder.OnRecord = [this](const RaceRecord& record) {
        std::puts((this->json ? record.ToJson() : record.ToText()).c_str());
        std::fflush(stdout);
    };
}

void RaceRun::Install() {
    Engine::AddSystem(LoopPhase::BeforeRender, [this] { Watch(); });
}

void RaceRun::Watch() {
    if (isStopping) return;
    recorder.Update();
    if (IsComplete()) {
        isStopping = true;
        Application::Quit();
    } else if (recorder.SecondsInLoop() > StallSeconds) {
        isStopping = true;
        Log::Error("splashdown: race {} of {} did not complete within {} game seconds", recorder.Records().size() + 1,
                   races, StallSeconds);
        Application::Quit();
    }
}
