// bench/UiScreenBench.cpp — a results-like screen of about 60 widgets and 400 glyphs, with a
// counter counting up and a bar filling every frame: the layout pass alone, layout plus the
// interface geometry (the CPU side of drawing, as headless as it gets), and whole frames
// in a window (needs a display; scripts/test's Xvfb or a desktop).
#include "engine/app/Engine.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Counts heap allocations, so the benchmarks can show that a warm frame makes none.
namespace {
// Builds one results screen and times three depths of work on it: layout, interface geometry and
// whole windowed frames. Each benchmark starts the engine, calls BuildScreen, and wraps Animate
// and the work under test in a step. WarmUp runs that step untimed and returns the allocation
// total so far, which Report later subtracts. The total is shared by the whole program and is
// never reset, so only differences mean anything; it is atomic because any thread may allocate.
std::atomic<long> allocations{0};
}

// GCC takes the free() below for a mismatch with new; the pair is malloc/free throughout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which here would look like a failure, so an empty request asks
    // for one byte. The default new[] forwards to this operator, so array allocations are counted
    // too.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// Compilers may call this form when they know the object's size. It has to free just as the other
// does, since both receive memory from the malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// The two widgets that change every frame, and the totals for the report. Both pointers are null
// until BuildScreen sets them, and Animate uses them unchecked.
struct ResultsScreen {
    Text* counter = nullptr;
    Image* bar = nullptr;
    int widgets = 0;
    int glyphs = 0;
};

// Every widget of the screen is made here, which keeps the count right: 63 in all. The canvas is
// left out, and layout groups and buttons are components on widgets already counted.
RectTransform* Add(ResultsScreen& s, const char* name, RectTransform* parent, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    ++s.widgets;
    return rt;
}

// The sprite's name also names the widget. Sliced is the default for panels, rows and buttons; the
// coins and the bar pass their own type.
Image* AddImage(ResultsScreen& s, RectTransform* parent, const char* sprite, Vector2 size, ImageType type = ImageType::Sliced) {
    RectTransform* rt = Add(s, sprite, parent, size);
    auto* image = rt->GetGameObject().AddComponent<Image>();
    image->SetSprite(Sprites::Get(sprite));
    image->SetType(type);
    return image;
}

Text* AddText(ResultsScreen& s, RectTransform* parent, const std::string& value, Vector2 size, float fontSize) {
    RectTransform* rt = Add(s, "text", parent, size);
    auto* text = rt->GetGameObject().AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->SetOutline(Color(0, 0, 0, 0.6f), 3);
    // Counts bytes, spaces included, which equals characters only because the texts are plain
    // ASCII; the screen adds up to 378. The counter adds just the one character it starts with,
    // although Animate later shows four.
    s.glyphs += static_cast<int>(value.size());
    return text;
}

ResultsScreen BuildScreen() {
    ResultsScreen s;
    Canvas* canvas = Canvas::Create();
    RectTransform* root = &canvas->Rect();
    Image* panel = AddImage(s, root, "panel", {1000, 1700});
    RectTransform* p = &panel->GetRectTransform();
    AddText(s, p, "New level unlocked!", {900, 140}, 90)->GetRectTransform().SetAnchoredPosition({0, 720});
    AddText(s, p, "Use speed boosters to get advantage. Reach first place to unlock a new level, and avoid bumping into players!",
            {900, 160}, 40)
        ->GetRectTransform()
        .SetAnchoredPosition({0, 580});

    // Ten rows of 80 with nine gaps of 10 need 890, so they fit the height of 900.
    RectTransform* list = Add(s, "rows", p, {900, 10 * 90});
    auto* column = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlsSizeAcross = true;
    const char* names[] = {"You (Iron Tube)", "Bubbles McGee", "Splashy Sam", "Tidal Tom", "Wave Rider Ann",
                           "Drip Drop Dan", "Captain Foam", "Noodle Noah", "Ripple Rita", "Slippery Sue"};
    // The group places the rows, so they get no position of their own, while the cells inside each
    // row are set by hand. The row count has to match the names array.
    for (int i = 0; i < 10; ++i) {
        Image* row = AddImage(s, list, "rounded", {900, 80});
        RectTransform* r = &row->GetRectTransform();
        // This choice of endings is right for places 1 to 20; 21 would come out as "21th".
        AddText(s, r, std::to_string(i + 1) + (i == 0 ? "st" : i == 1 ? "nd" : i == 2 ? "rd" : "th"), {120, 90}, 56)
            ->GetRectTransform()
            .SetAnchoredPosition({-380, 0});
        AddText(s, r, names[i], {400, 90}, 56)->GetRectTransform().SetAnchoredPosition({-60, 0});
        AddText(s, r, std::to_string(1200 - i * 60), {200, 90}, 56)->GetRectTransform().SetAnchoredPosition({260, 0});
        AddImage(s, r, "coin", {80, 80}, ImageType::Simple)->GetRectTransform().SetAnchoredPosition({400, 0});
    }

    // Filled, because Animate drives this image through its fill amount.
    s.bar = AddImage(s, p, "pill", {800, 60}, ImageType::Filled);
    s.bar->GetRectTransform().SetAnchoredPosition({0, -560});
    AddText(s, p, "Total points: 123456. Expect more levels soon!", {900, 80}, 40)
        ->GetRectTransform()
        .SetAnchoredPosition({0, -470});
    s.counter = AddText(s, p, "0", {600, 120}, 100);
    s.counter->GetRectTransform().SetAnchoredPosition({0, -660});
    for (int i = 0; i < 3; ++i) {
        Image* button = AddImage(s, p, "button", {280, 140});
        // Centres at -320, 0 and 320 leave gaps of 40 between buttons 280 wide.
        button->GetRectTransform().SetAnchoredPosition({-320.0f + 320 * i, -780});
        button->GetGameObject().AddComponent<Button>();
        AddText(s, &button->GetRectTransform(), i == 0 ? "Collect" : i == 1 ? "Double" : "Next", {240, 100}, 56);
    }
    return s;
}

// One frame's worth of changing content: the count-up and the progress bar.
void Animate(ResultsScreen& s, int frame) {
    // Stays between 1000 and 5999, so the text always has four digits and the amount of geometry
    // stays steady. A string that short normally fits inside std::string itself and needs no heap.
    s.counter->SetText(std::to_string(1000 + frame % 5000));
    // Runs from 0 to 0.99 and starts again every 100 frames; the cast comes before the division,
    // which in whole numbers would give 0 every time.
    s.bar->SetFillAmount(static_cast<float>(frame % 100) / 100);
}

// Call it after the timed loop, when the iteration count is final, and before Engine::Shutdown,
// whose own allocations would otherwise be charged to the frames.
void Report(benchmark::State& state, const ResultsScreen& s, long allocationsBefore) {
    state.counters["widgets"] = s.widgets;
    state.counters["glyphs"] = s.glyphs;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}

// Runs a few frames first so glyphs, buffers and lists are warm.
template <class Step>
long WarmUp(Step&& step) {
    for (int i = 0; i < 10; ++i) step();
    // Read after the ten steps, so that building the screen and filling the caches are left out of
    // the frames' count.
    return allocations;
}

void BM_UiLayoutHeadless(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    ResultsScreen s = BuildScreen();
    int frame = 0;
    auto step = [&] {
        Animate(s, frame++);
        UiLayout::Run();
    };
    const long before = WarmUp(step);
    for (auto _ : state) {
        step();
        // Makes the result count as used, so the compiler cannot drop the work being timed.
        benchmark::DoNotOptimize(UiLayout::Items().data());
    }
    Report(state, s, before);
    Engine::Shutdown();
}
BENCHMARK(BM_UiLayoutHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiBuildMeshHeadless(benchmark::State& state) {
    HeadlessBackend backend;
    Engine::Initialize(backend);
    ResultsScreen s = BuildScreen();
    // Kept outside the step so that its storage can be reused from frame to frame; a new mesh each
    // time would allocate again.
    UiMesh mesh;
    int frame = 0;
    auto step = [&] {
        Animate(s, frame++);
        UiRenderer::BuildMesh(mesh);
    };
    const long before = WarmUp(step);
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    Report(state, s, before);
    state.counters["quads"] = static_cast<double>(mesh.QuadCount());
    state.counters["batches"] = static_cast<double>(mesh.Batches().size());
    Engine::Shutdown();
}
BENCHMARK(BM_UiBuildMeshHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWindowed(benchmark::State& state) {
    SdlWindowConfig config;
    // With vsync on, a frame would mostly measure the wait for the display.
    config.vsync = false;
    SdlBackend backend(config);
    if (!backend.IsOpen()) {
        state.SkipWithError("no window (needs a display)");
        return;
    }
    Engine::Initialize(backend);
    Application::SetTargetFrameRate(-1);  // no pacing: measure the frame, not the sleep
    // An empty pass: no scene is drawn, so the frame time is that of the interface and the
    // engine's own work.
    Engine::AddRenderPass(0, [](int, int) {});
    // Needed only here, where Engine::Frame has to drive the interface; the headless benchmarks
    // call the layout or the mesh building themselves.
    UiSystem::Install();
    ResultsScreen s = BuildScreen();
    int frame = 0;
    double render = 0;
    auto step = [&] {
        Animate(s, frame++);
        Engine::Frame();
    };
    const long before = WarmUp(step);
    for (auto _ : state) {
        step();
        // Summed over the timed frames only, then averaged below, to show the drawing share beside
        // the whole frame's time.
        render += Engine::LastFrameTimings().render;
    }
    Report(state, s, before);
    state.counters["render_pass_and_swap_us"] = render / static_cast<double>(state.iterations());
    Engine::Shutdown();
}
BENCHMARK(BM_UiFrameWindowed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
