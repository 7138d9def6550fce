// app/main.cpp — the splashdown executable: reads the command line, opens the player's store,
// picks the backend and runs the engine's loop.
#include "app/CommandLine.h"
#include "app/EngineSettings.h"
#include "app/RaceRun.h"
#include "devtools/DebugWindows.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/SdlBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "scenes/wiring/FlowWiring.h"
#include "scenes/wiring/GameContent.h"
#include "scenes/wiring/GameScenes.h"
#include "scenes/wiring/TrackScenes.h"
#include "screens/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Set when the --screenshot frame could not be saved (the engine's log has said why).
bool isScreenshotLost = false;

// Saves one frame `at` game seconds after `hasBegun` first holds, then ends the run.
void ScheduleScreenshot(const std::string& path, double at, std::function<bool()> hasBegun) {
    Engine::AddSystem(LoopPhase::BeforeRender, [path, at, hasBegun, begin = -1.0, requested = false]() mutable {
        if (requested) return;
        if (begin < 0) {
            if (hasBegun()) begin = Time::TimeSinceStart();
            if (begin < 0 || at > 0) return;
        }
        if (Time::TimeSinceStart() - begin < at) return;
        requested = true;
        Screenshot::Request(path, [](bool ok) {
            isScreenshotLost = !ok;
            Application::Quit();
        });
    });
}

bool IsRacing() {
    const GameController* game = GameController::Instance();
    return game && game->GameState() == GameState::Race;
}

// `--screen NAME`: shows that popup over the start menu the first time the menu is up; `opened`
// reads true from then on.
void OpenPopupOnStartMenu(PopupViewState popup, std::shared_ptr<bool> opened) {
    Engine::AddSystem(LoopPhase::FrameStart, [popup, opened] {
        if (*opened) return;
        const GameController* game = GameController::Instance();
        ViewController* views = ViewController::Instance();
        if (!game || !views || game->GameState() != GameState::Start || views->CurrentViewState() != ViewState::Start) {
            return;
        }
        views->ShowPopupView(popup);
        *opened = true;
    });
}

// The exit code: 0, or 1 when a run of races ended before every race had completed or the
// screenshot could not be saved. What the loop
// uses for the whole run is static: in the browser the loop goes on after this call has been left
// (Engine::Run hands it to the page), and its objects must stay for it.
// `window` is the window backend when there is one: the developer tools draw in it (not in the
// browser, which has no ImGui).
int RunLoop(Backend& backend, [[maybe_unused]] SdlBackend* window, const CommandLine& options,
            const EngineConfig& config) {
    Engine::Initialize(backend, config);
    if (backend.HasWindow() && SceneRenderer::Install()) SceneRenderer::SetRenderScale(static_cast<float>(options.renderScale));
#ifndef __EMSCRIPTEN__
    if (options.dev && window) DebugWindows::Install(*window);
#endif
    UiSystem::Install();
    Audio::Open(backend.HasWindow());
    Engine::AddSystem(LoopPhase::FrameStart, &WebRequest::PollAll);
    Engine::AddSystem(LoopPhase::FrameStart, [] { Audio::Update(Time::UnscaledDeltaTime()); });
    if (const std::optional<PopupViewState> popup = PopupViewStateFromName(options.screen)) {
        auto opened = std::make_shared<bool>(false);
        OpenPopupOnStartMenu(*popup, opened);
        if (!options.screenshot.empty()) ScheduleScreenshot(options.screenshot, options.screenshotAt, [opened] { return *opened; });
    } else if (!options.screenshot.empty()) {
        ScheduleScreenshot(options.screenshot, options.screenshotAt, IsRacing);
    }
    // For the start-up benchmark, which reads the log's information lines as they come.
    Engine::AddSystem(LoopPhase::BeforeRender, [isDrawn = false]() mutable {
        if (!isDrawn) Log::Info("splashdown: first frame");
        isDrawn = true;
    });
    static std::optional<RaceRun> races;
    races.emplace(options.races, options.json, options.hoursPerRace);
    if (options.races > 0) races->Install();
    SceneManager::LoadScene(0);
    Engine::Run(options.frames);
    Engine::Shutdown();
#ifndef __EMSCRIPTEN__
    DebugWindows::Uninstall();
#endif
    SceneRenderer::Uninstall();
    Audio::Close();
    const bool isIncomplete = options.races > 0 && !races->IsComplete();
    races.reset();
    Clock::UseSystemTime();
    return isIncomplete || isScreenshotLost ? 1 : 0;
}

int RunHeadless(const CommandLine& options, const EngineConfig& config) {
    HeadlessBackend backend;
    // Nobody sees a headless run: what only makes the picture is left out; races run the same.
    ApplicationControl::SetPresenting(false);
    return RunLoop(backend, nullptr, options, config);
}

int RunWindow(const CommandLine& options, const EngineConfig& config) {
    static std::optional<SdlBackend> backend;  // static for the browser, as in RunLoop
    backend.emplace();
    if (!backend->IsOpen()) {
        if (backend->IsWithoutDisplay()) {
            Log::Error("no display: use --headless, or set DISPLAY");
        } else {
            Log::Error("splashdown: cannot open a window ({}); try --headless", backend->Error());
        }
        backend.reset();
        return 1;
    }
    const int result = RunLoop(*backend, &*backend, options, config);
    backend.reset();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (const int exitCode = ParseCommandLine(argc, argv, options); exitCode >= 0) return exitCode;

    Log::SetConsoleThreshold(options.verbose ? LogLevel::Info : LogLevel::Warning);
    Random::InitState(options.seed);

    // Sounds made by an earlier run are read back instead of being synthesised again.
    AudioClipCache::SetFolder(DataFolder::Cache());

    EngineConfig config;
    if (!LoadEngineSettings(config) || !GameContent::Load() || !RegisterTrackScenes()) return 1;
    GameSceneOptions scenes;
    scenes.isBotDriving = options.bot;
    scenes.isDevToolsEnabled = options.dev;
    RegisterGameScenes(scenes);
    WireGameFlow();

    // Progress that could not be kept must not be played for: without a folder, with a second copy
    // on it, or with a store that cannot be opened or written, the game stops here (each step has
    // logged its one line). The lock is static for the browser, as in RunLoop.
    const auto folder = DataFolder::Resolve(options.dataDir);
    if (folder.empty()) return 1;
    static DataFolderLock lock;
    if (std::string error; !lock.Acquire(folder, error)) {
        Log::Error("splashdown: " + error);
        return 1;
    }
    if (!Preferences::Open(folder)) return 1;

    const int result = options.headless ? RunHeadless(options, config) : RunWindow(options, config);
    Preferences::Close();
    return result;
}
