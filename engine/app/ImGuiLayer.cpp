// engine/app/ImGuiLayer.cpp — ImGui's SDL and OpenGL 3 back ends from Debian's libimgui, the
// render pass that draws the added windows, and the filter that hands ImGui its events.
#include "engine/app/ImGuiLayer.h"

#include "engine/app/Engine.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

struct State {
    SdlBackend* window = nullptr;
    std::vector<std::function<void()>> windows;
    int generation = 0;  // passes of an earlier Install draw nothing
    double lastMicros = 0;
    bool mouseDownToGame[8] = {};  // a press that reached the game also ends there
};

State& S() {
    static State state;
    return state;
}

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP;
}

// True when the event is ImGui's alone. A button that went down for the game comes up for it
// too, and the developer-tools key always reaches the game.
bool TakeEvent(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        bool& toGame = S().mouseDownToGame[e.button.button & 7];
        if (e.type == SDL_MOUSEBUTTONDOWN) toGame = !io.WantCaptureMouse;
        const bool taken = !toGame;
        if (e.type == SDL_MOUSEBUTTONUP) toGame = false;
        return taken;
    }
    if (IsPointerEvent(e.type)) return io.WantCaptureMouse;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) return io.WantCaptureKeyboard && e.key.keysym.sym != SDLK_F1;
    if (e.type == SDL_TEXTINPUT) return io.WantTextInput;
    return false;
}

void DrawFrame() {
    const auto start = std::chrono::steady_clock::now();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (auto& draw : S().windows) draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    S().lastMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool ImGuiLayer::Install(SdlBackend& window, const std::string& fontPath, float fontSize) {
    State& s = S();
    if (s.window) return true;
    if (!window.IsOpen()) {
        Log::Error("ImGuiLayer: no window to draw in");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are not kept between runs
    io.LogFilename = nullptr;
    std::error_code error;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, error)) {
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), fontSize);
    } else {
        io.Fonts->AddFontDefault();
    }
    auto* native = static_cast<SDL_Window*>(window.NativeWindow());
    const bool hasSdl = ImGui_ImplSDL2_InitForOpenGL(native, SDL_GL_GetCurrentContext());
    if (!hasSdl || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("ImGuiLayer: ImGui could not start on this window's OpenGL");
        if (hasSdl) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    s.window = &window;
    window.SetEventFilter(&TakeEvent);
    const int generation = ++s.generation;
    Engine::AddRenderPass(RenderPassOrder, [generation](int, int) {
        if (generation == S().generation && S().window) DrawFrame();
    });
    return true;
}

void ImGuiLayer::Uninstall() {
    State& s = S();
    if (!s.window) return;
    s.window->SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s.window = nullptr;
    s.windows.clear();
    s.lastMicros = 0;
}

bool ImGuiLayer::IsInstalled() { return S().window != nullptr; }

void ImGuiLayer::AddWindow(std::function<void()> draw) { S().windows.push_back(std::move(draw)); }

double ImGuiLayer::LastFrameMicros() { return S().lastMicros; }
