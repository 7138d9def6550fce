// tests/engine/ui/LayoutTest.cpp — canvas scaling, anchored placement in portrait and
// landscape windows, nested frames, point conversions and the layout groups.
#include "UiTestSupport.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// Compares computed rectangles and points with numbers worked out by hand, allowing 0.01 on
// position and size. Rects start at their lower left corner with y growing upwards, in canvas
// units, and ScaleFactor converts those to screen pixels. Tests of scaling, anchors and transforms
// read results straight after the setters. Tests with layout groups call UiLayout::Run after
// changing children or settings, because the group positions its children in that pass.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A window size and scaling mode with the factor expected from them, in screen pixels per canvas
// unit. For MatchWidthOrHeight, a match of 0 follows the width and 1 the height.
struct ScaleCase {
    int width, height;
    CanvasScaleMode mode;
    float match;
    float scale;
};

}  // namespace

TEST_F(UiTest, CanvasScalesTheReferenceLayoutToTheWindow) {
    // The reference layout is 1080 x 1920. Expand takes the smaller ratio: a 1920 x 1080 window
    // gives 1.78 across and 0.5625 down, so 0.5625. Matching blends the ratios as powers: 2160 x
    // 1920 at 0.5 gives 2^0.5 * 1^0.5 = sqrt(2), not the average 1.5.
    const ScaleCase cases[] = {
        {1080, 1920, CanvasScaleMode::Expand, 0, 1},
        {540, 960, CanvasScaleMode::Expand, 0, 0.5f},
        {1080, 2340, CanvasScaleMode::Expand, 0, 1},          // taller phone: more room at top and bottom
        {1920, 1080, CanvasScaleMode::Expand, 0, 0.5625f},    // landscape: the whole layout still fits
        {1080, 2340, CanvasScaleMode::MatchWidthOrHeight, 0, 1},
        {1080, 2340, CanvasScaleMode::MatchWidthOrHeight, 1, 1.21875f},
        {2160, 1920, CanvasScaleMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        InputFeed::SetScreenSize(c.width, c.height);
        canvas->SetScaleMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        // Canvas size times scale must give back the window, so the axis with room to spare grows
        // in units: 1080 x 2340 under Expand keeps scale 1 and makes the canvas 2340 high.
        EXPECT_NEAR(canvas->Size().x * c.scale, c.width, 0.01f);
        EXPECT_NEAR(canvas->Size().y * c.scale, c.height, 0.01f);
    }
}

TEST_F(UiTest, AnchorsAndPivotsPlaceWidgetsInPortraitAndLandscape) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Expected rect as a function of the canvas size (W, H): x = xW*W + x0, ...
        float xW, x0, yH, y0, wW, w0, hH, h0;
    };
    // For "top left", the pivot is the rect's own top left corner, 20 right of and 30 below the
    // canvas corner. With a height of 50 the lower edge is at H - 30 - 50 = H - 80. For "top bar"
    // the anchors span the width, so the size of -40 is added to W, and the centred pivot leaves
    // 20 free on each side.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 0.5f, -100, 0.5f, -50, 0, 200, 0, 100},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, 0, 20, 1, -80, 0, 100, 0, 50},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, 1, -110, 0, 10, 0, 100, 0, 100},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 150}, 0, 20, 1, -150, 1, -40, 0, 150},
    };
    const Vector2 windows[] = {{1080, 1920}, {720, 1560}, {1920, 1080}};
    for (const Vector2 window : windows) {
        InputFeed::SetScreenSize(int(window.x), int(window.y));
        // Read after the window change, so the expected rects hold for whatever scale that window
        // produces.
        const float W = canvas->Size().x, H = canvas->Size().y;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in " << window.x << "x" << window.y);
            RectTransform* rt = RectTransform::Create(c.name, &canvas->Rect());
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
            rt->SetAnchoredPosition(c.position);
            rt->SetSizeDelta(c.size);
            ExpectRect(rt->CanvasRect(), Rect(c.xW * W + c.x0, c.yH * H + c.y0, c.wW * W + c.w0, c.hH * H + c.h0));
            const Rect screen = rt->ScreenRect();
            EXPECT_NEAR(screen.width, rt->CanvasRect().width * canvas->ScaleFactor(), 0.01f);
        }
    }
}

TEST_F(UiTest, StretchInsetsAndSetSizeHoldForAnyPivot) {
    RectTransform* panel = Widget("panel", {540, 960}, {600, 800});
    for (const Vector2 pivot : {Vector2(0, 0), Vector2(0.5f, 0.5f), Vector2(1, 0.25f)}) {
        RectTransform* rt = RectTransform::Create("inset", panel);
        rt->SetPivot(pivot);
        // The panel spans x 240 to 840 and y 560 to 1360. Insets of 10 and 20 at the lower left
        // and 30 and 40 at the upper right leave (250, 580) with size 560 x 740, wherever the
        // pivot is.
        rt->Stretch({10, 20}, {30, 40});
        ExpectRect(rt->CanvasRect(), Rect(240 + 10, 560 + 20, 600 - 40, 800 - 60));
        // SetSize names the final size, unlike SetSizeDelta, whose value is added to the span of
        // the anchors.
        rt->SetSize({100, 50});
        EXPECT_NEAR(rt->GetRect().width, 100, 1e-3f);
        EXPECT_NEAR(rt->GetRect().height, 50, 1e-3f);
    }
}

TEST_F(UiTest, ChildrenFollowTheirParentsRotationAndScale) {
    RectTransform* panel = Widget("panel", {540, 960}, {400, 200});
    panel->SetLocalRotation(90);
    panel->SetLocalScale({2, 2, 1});
    RectTransform* child = RectTransform::Create("child", panel);
    child->SetAnchors({1, 0.5f}, {1, 0.5f});
    child->SetSizeDelta({10, 10});
    // The right edge's middle, 200 units out, scaled twice and turned a quarter turn.
    const Vector2 p = child->CanvasPosition();
    EXPECT_NEAR(p.x, 540, 1e-3f);
    EXPECT_NEAR(p.y, 960 + 400, 1e-3f);
    // A turned rect is reported by its bounding box: 400 x 200 doubled is 800 x 400, and the
    // quarter turn makes that 400 wide and 800 high.
    ExpectRect(panel->CanvasRect(), Rect(540 - 200, 960 - 400, 400, 800));
}

TEST_F(UiTest, SetCanvasPositionPutsThePivotOnThePointUnderAnyParent) {
    RectTransform* panel = Widget("panel", {300, 700}, {400, 200});
    // Rotation combined with unequal scales means the label's position can be found only by
    // undoing the parent's full transform; subtracting the parent's position would put it
    // elsewhere.
    panel->SetLocalRotation(30);
    panel->SetLocalScale({1.5f, 0.5f, 1});
    RectTransform* label = RectTransform::Create("label", panel);
    label->SetAnchors({0, 1}, {0, 1});
    label->SetCanvasPosition({812, 1234});
    const Vector2 p = label->CanvasPosition();
    EXPECT_NEAR(p.x, 812, 1e-2f);
    EXPECT_NEAR(p.y, 1234, 1e-2f);

    // Half the reference size gives scale 0.5, so canvas point (812, 1234) appears at screen point
    // (406, 617), and the conversion back must return 1234.
    InputFeed::SetScreenSize(540, 960);
    EXPECT_NEAR(label->ScreenCenter().x, 406, 1e-2f);
    EXPECT_NEAR(canvas->ScreenToCanvasPoint({406, 617}).y, 1234, 1e-3f);
}

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenInsidePadding) {
    RectTransform* column = Widget("column", {540, 960}, {600, 1000});
    auto* group = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The expected edges show the order left, right, top, bottom: 240 + 20, 840 - 40, 1460 - 30
    // and 460 + 10. That leaves 600 - 20 - 40 = 540 for the children's width.
    group->padding = {20, 40, 30, 10};
    group->spacing = 10;
    group->childControlsSizeAcross = true;
    RectTransform* a = Widget("a", {}, {100, 100}, column);
    RectTransform* hidden = Widget("hidden", {}, {100, 500}, column);
    // An inactive child takes neither its height of 500 nor a gap: b still starts 10 below a.
    hidden->GetGameObject().SetActive(false);
    RectTransform* b = Widget("b", {}, {100, 50}, column);
    b->SetPivot({0, 0});  // the pivot must not move the stacked rect
    RectTransform* free = Widget("free", {0, 0}, {10, 10}, column);
    free->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    UiLayout::Run();

    const float left = 240 + 20, top = 1460 - 30;
    ExpectRect(a->CanvasRect(), Rect(left, top - 100, 540, 100));
    ExpectRect(b->CanvasRect(), Rect(left, top - 100 - 10 - 50, 540, 50));
    EXPECT_EQ(free->CanvasRect().x, 240 - 5);  // placed by its own anchors (bottom-left corner)

    group->childAlignment = LayoutAlignment::LowerRight;
    group->childControlsSizeAcross = false;
    // The first run made both children 540 wide. With the group no longer controlling that, their
    // own widths must be set again before the next run.
    a->SetSizeDelta({100, 100});
    b->SetSizeDelta({100, 50});
    UiLayout::Run();
    // The stack now rests on the bottom padding but keeps its order: b sits at 470, and a above it
    // at 470 + 50 + 10 = 530.
    const float bottom = 460 + 10, right = 840 - 40;
    ExpectRect(b->CanvasRect(), Rect(right - 100, bottom, 100, 50));
    ExpectRect(a->CanvasRect(), Rect(right - 100, bottom + 50 + 10, 100, 100));
}

TEST_F(UiTest, LayoutsSizeTextToItsPreferredHeightAndRowsGoLeftToRight) {
    RectTransform* column = Widget("column", {540, 960}, {500, 1500});
    auto* group = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->childControlsSizeAcross = true;
    group->childControlsSizeAlong = true;
    // The label starts at 0 x 0, so both dimensions must come from the group: first the column's
    // full width of 500, then the height the text needs when wrapped at that width.
    RectTransform* label = Widget("label", {}, {0, 0}, column);
    auto* text = label->GetGameObject().AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("A long line of words that must wrap over several lines in this column");
    UiLayout::Run();
    EXPECT_NEAR(label->GetRect().width, 500, 1e-3f);
    EXPECT_GT(label->GetRect().height, 2 * 40);
    EXPECT_NEAR(label->GetRect().height, text->PreferredHeightForWidth(500), 1e-3f);

    RectTransform* row = Widget("row", {540, 300}, {1000, 200});
    auto* rowGroup = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    rowGroup->spacing = 20;
    rowGroup->childAlignment = LayoutAlignment::MiddleCenter;
    RectTransform* x = Widget("x", {}, {100, 80}, row);
    RectTransform* y = Widget("y", {}, {200, 40}, row);
    UiLayout::Run();
    // The row's content is 100 + 20 + 200 = 320 wide, so it starts 160 left of the centre at 540.
    // The second child begins 120 further on, at 540 - 40, and each is centred on y 300 by its own
    // height.
    ExpectRect(x->CanvasRect(), Rect(540 - 160, 300 - 40, 100, 80));
    ExpectRect(y->CanvasRect(), Rect(540 - 40, 300 - 20, 200, 40));
}
