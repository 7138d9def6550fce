// tests/engine/ui/UiTestSupport.h — a headless loop with the widgets installed, and helpers
// that build widgets and work them through the pointer as a player would.
#pragma once

#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <string>

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiSystem::Install();
        canvas = Canvas::Create();
    }

    // A widget of `size` centred at `centre` (canvas units) under `parent` (the canvas by default).
    RectTransform* Widget(const std::string& name, Vector2 centre, Vector2 size, RectTransform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : &canvas->Rect());
        rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        return rt;
    }

    // An image with a button that counts its clicks.
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size, int& clicks,
                       RectTransform* parent = nullptr) {
        RectTransform* rt = Widget(name, centre, size, parent);
        rt->GetGameObject().AddComponent<Image>();
        Button* b = rt->GetGameObject().AddComponent<Button>();
        b->OnClick().Add([&clicks] { ++clicks; });
        return b;
    }

    static void Press(Vector2 pixel) {
        InputFeed::MouseButton(0, true, pixel);
        Frames(1);
    }
    static void MoveTo(Vector2 pixel) {
        InputFeed::MouseMove(pixel);
        Frames(1);
    }
    static void Release(Vector2 pixel) {
        InputFeed::MouseButton(0, false, pixel);
        Frames(1);
    }
    static void Tap(Vector2 pixel) {
        Press(pixel);
        Release(pixel);
    }

    Canvas* canvas = nullptr;
};
