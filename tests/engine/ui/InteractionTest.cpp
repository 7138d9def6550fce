// tests/engine/ui/InteractionTest.cpp — presses through the real loop and pointer input:
// what is on top takes the press, what is hidden, faded out, covered or switched off does
// not, a click needs the release over the pressed button, and groups pass their opacity
// and flags down.
#include "UiTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"

// Drives canvas buttons with simulated presses, moves and releases, then checks which click
// counters rose and what the layout reports. Widgets are placed by their centre within the parent,
// and a later sibling lies on top, so the coordinates decide what overlaps what. The tests tap at
// the same numbers they place widgets at, relying on one canvas unit being one screen pixel. Tests
// that read placements call UiLayout::Run after a change, while those that tap leave the updating
// to the fixture's input helpers.
TEST_F(UiTest, ClickNeedsTheReleaseOverThePressedButton) {
    int clicks = 0;
    Button* button = MakeButton("play", {540, 960}, {300, 120}, clicks);
    // The button reaches 150 to either side of its centre and 60 up and down. A release (100, 40)
    // away is therefore inside, while the offsets of 400 and 500 used further on are outside.
    const Vector2 centre = button->GetComponent<RectTransform>()->ScreenCenter();

    Press(centre);
    EXPECT_EQ(clicks, 0);  // nothing on press
    EXPECT_TRUE(button->IsPressed());
    Release(centre + Vector2(100, 40));  // still inside
    EXPECT_EQ(clicks, 1);

    Press(centre);
    MoveTo(centre + Vector2(0, 400));  // dragged off: looks released
    EXPECT_FALSE(button->IsPressed());
    Release(centre + Vector2(0, 400));
    EXPECT_EQ(clicks, 1);

    // A release over the button earns nothing unless the press began there too, so the count stays
    // at 1.
    Press(centre + Vector2(0, 400));  // pressed outside, released inside
    MoveTo(centre);
    Release(centre);
    EXPECT_EQ(clicks, 1);

    Press(centre);  // off and back on before the release still clicks
    MoveTo(centre + Vector2(500, 0));
    MoveTo(centre);
    Release(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, OnlyTheTopmostWidgetUnderThePointerTakesThePress) {
    int below = 0, above = 0, beside = 0;
    MakeButton("below", {540, 960}, {400, 400}, below);
    MakeButton("above", {600, 960}, {200, 200}, above);  // a later sibling draws over it
    MakeButton("beside", {540, 300}, {200, 100}, beside);

    // The lower button spans x 340 to 740 and the upper one x 500 to 700, so x 650 lies in both
    // and x 380 in the lower alone. Final counts of 1 show that the first tap did not reach both.
    Tap({650, 960});  // covered part
    Tap({380, 960});  // uncovered part
    Tap({540, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(beside, 1);

    // A panel that is not a button still covers what lies beneath it.
    Widget("cover", {540, 300}, {400, 200})->GetGameObject().AddComponent<Image>();
    // The cover spans x 340 to 740 and y 200 to 400, which takes in the whole button. Its Image
    // has no click handler, yet the tap stops there and the count does not move.
    Tap({540, 300});
    EXPECT_EQ(beside, 1);
}

TEST_F(UiTest, HigherSortOrderCanvasCoversLowerOne) {
    int low = 0, high = 0;
    MakeButton("low", {540, 960}, {300, 300}, low);
    Canvas* popup = Canvas::Create("popup");
    popup->SetSortOrder(5);
    MakeButton("high", {540, 960}, {300, 300}, high, &popup->Rect());
    // Both buttons have the same rect, so the sort order alone picks the winner: 5 against 1
    // favours the popup, and later 0 against 1 favours the first canvas although the popup was
    // created after it.
    canvas->SetSortOrder(1);
    Tap({540, 960});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    popup->SetSortOrder(0);
    Tap({540, 960});
    EXPECT_EQ(low, 1);
}

TEST_F(UiTest, HiddenFadedOrSwitchedOffButtonsCannotBePressed) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing. The rect passed
        // in is the button's parent, and the group sits one level higher still, so the group and
        // culled cases test state that must reach the button from above.
        void (*apply)(Button& button, CanvasGroup& group, RectTransform& rect);
        bool coverBelowClicks;  // whether the button underneath receives the tap instead
    };
    // What separates the rows is whether the graphic still blocks the pointer. A button that is
    // off, disabled or in a non-interactable group swallows the tap; one that is faded out,
    // non-blocking, inactive or culled leaves the hit test, and the tap lands on the button
    // underneath.
    const Case cases[] = {
        {"button off", [](Button& b, CanvasGroup&, RectTransform&) { b.SetInteractable(false); }, false},
        {"group not interactable", [](Button&, CanvasGroup& g, RectTransform&) { g.SetInteractable(false); }, false},
        {"group faded out", [](Button&, CanvasGroup& g, RectTransform&) { g.SetAlpha(0); }, true},
        {"group lets the pointer through", [](Button&, CanvasGroup& g, RectTransform&) { g.SetBlocksRaycasts(false); },
         true},
        {"object inactive", [](Button& b, CanvasGroup&, RectTransform&) { b.GetGameObject().SetActive(false); }, true},
        {"culled", [](Button&, CanvasGroup&, RectTransform& r) { r.SetCulled(true); }, true},
        {"component disabled", [](Button& b, CanvasGroup&, RectTransform&) { b.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int under = 0, clicks = 0;
        // Two stacks share the centre (540, 960): a 600 x 600 button at the back, and in front a
        // holder with a 400 x 400 button, so the tap at the centre passes through both.
        RectTransform* back = Widget("back", {540, 960}, {600, 600});
        MakeButton("under", {300, 300}, {600, 600}, under, back);
        RectTransform* view = Widget("view", {540, 960}, {600, 600});
        auto* group = view->GetGameObject().AddComponent<CanvasGroup>();
        RectTransform* holder = Widget("holder", {300, 300}, {600, 600}, view);
        Button* button = MakeButton("top", {300, 300}, {400, 400}, clicks, holder);
        c.apply(*button, *group, *holder);
        Tap({540, 960});
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(under, c.coverBelowClicks ? 1 : 0);
        // Both stacks go at once, so the next case starts without leftovers from this one.
        Object::DestroyImmediate(&back->GetGameObject());
        Object::DestroyImmediate(&view->GetGameObject());
    }
}

TEST_F(UiTest, SwitchingOffDuringThePressCancelsTheClick) {
    int clicks = 0;
    Button* button = MakeButton("b", {540, 960}, {300, 300}, clicks);
    Press({540, 960});
    // The pointer never leaves the button, so the state change between press and release is what
    // cancels the click.
    button->SetInteractable(false);
    Release({540, 960});
    EXPECT_EQ(clicks, 0);
    // A handler that destroys its own button is safe.
    button->SetInteractable(true);
    // The object is destroyed while its own click is being delivered. The count still reaches 1,
    // and the second tap finds no button to raise it.
    button->OnClick().Add([button] { Object::DestroyImmediate(&button->GetGameObject()); });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, GroupsMultiplyOpacityAndAndTheirFlagsDownTheTree) {
    RectTransform* outer = Widget("outer", {540, 960}, {800, 800});
    auto* outerGroup = outer->GetGameObject().AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    RectTransform* inner = Widget("inner", {400, 400}, {600, 600}, outer);
    auto* innerGroup = inner->GetGameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    RectTransform* leaf = Widget("leaf", {300, 300}, {100, 100}, inner);
    auto* image = leaf->GetGameObject().AddComponent<Image>();
    auto* button = leaf->GetGameObject().AddComponent<Button>();
    UiLayout::Run();
    EXPECT_FLOAT_EQ(leaf->LastPlacement().alpha, 0.25f);
    // One refusal anywhere up the chain is enough: the inner group allows interaction, the outer
    // one does not.
    EXPECT_FALSE(leaf->LastPlacement().interactable);
    EXPECT_FALSE(button->IsInteractable());

    // The chain now ends at the inner group, so its own 0.5 is the whole opacity and the outer
    // refusal no longer counts. Raycast answers with the graphic that was hit, not the Button on
    // the same object.
    innerGroup->SetIgnoreParentGroups(true);
    UiLayout::Run();
    EXPECT_FLOAT_EQ(leaf->LastPlacement().alpha, 0.5f);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(UiLayout::Raycast({540, 960}), image);

    innerGroup->SetIgnoreParentGroups(false);
    outerGroup->SetEnabled(false);  // a disabled group has no say
    UiLayout::Run();
    EXPECT_FLOAT_EQ(leaf->LastPlacement().alpha, 0.5f);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(UiTest, PressesHitRotatedAndScaledWidgetsByTheirShape) {
    int clicks = 0;
    Button* button = MakeButton("bar", {540, 960}, {400, 40}, clicks);
    auto* rect = button->GetComponent<RectTransform>();
    rect->SetLocalRotation(90);  // now tall and thin
    // Turned, the bar covers x 520 to 560 and y 760 to 1160. Unturned it would cover x 340 to 740
    // and y 940 to 980, so testing the unrotated rect would get both taps wrong.
    Tap({540, 1100});
    EXPECT_EQ(clicks, 1);
    Tap({700, 960});
    EXPECT_EQ(clicks, 1);
    // With zero scale the shape has no area, so even a tap on its centre has to miss.
    rect->SetLocalScale({0, 0, 1});  // squashed to nothing
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TextsLetThePointerThroughUnlessAskedAndTheOverUiQueryAgrees) {
    int clicks = 0;
    Button* button = MakeButton("b", {540, 960}, {300, 300}, clicks);
    RectTransform* label = Widget("label", {540, 960}, {600, 100});
    auto* text = label->GetGameObject().AddComponent<Text>();
    text->SetText("Over the button");
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUi({540, 960}));
    EXPECT_FALSE(EventSystem::IsPointerOverUi({540, 100}));
    // As a raycast target the text stops the tap without handling it. It spans y 910 to 1010 while
    // the button reaches up to 1110, so the point at y 1100 still belongs to the button.
    text->SetRaycastTarget(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::HandlerAt({540, 1100}), button);
}

TEST_F(UiTest, ButtonTintsItsGraphicByState) {
    int clicks = 0;
    Button* button = MakeButton("b", {540, 960}, {300, 300}, clicks);
    Graphic* g = button->TargetGraphic();
    Press({540, 960});
    EXPECT_EQ(g->Tint(), button->colors.pressed);
    Release({540, 960});
    EXPECT_EQ(g->Tint(), button->colors.normal);
    button->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(g->Tint(), button->colors.disabled);
}

TEST_F(UiTest, WorldFollowerKeepsALabelOverItsTargetAndHidesItBehindTheCamera) {
    GameObject* cameraObject = GameObject::Create("camera");
    // The follower is given a target and an offset but no camera, so the tag is what marks this
    // one for it.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* racer = GameObject::Create("racer");
    racer->GetTransform().SetPosition({0, 0, 10});
    RectTransform* label = Widget("label", {0, 0}, {200, 60});
    auto* follower = label->GetGameObject().AddComponent<WorldFollower>();
    follower->SetTarget(&racer->GetTransform());
    follower->SetWorldOffset({0, 1, 0});
    Frames(1);
    // Target plus offset is the world point (0, 1, 10). It lies straight ahead, hence x at the
    // canvas centre 540, and one unit up, hence y above 960. The z of the result carries the
    // depth, which the conversion back needs.
    const Vector3 expected = canvas->WorldToCanvasPoint(*camera, {0, 1, 10});
    EXPECT_NEAR(label->CanvasPosition().x, 540, 0.01f);
    EXPECT_NEAR(label->CanvasPosition().y, expected.y, 0.01f);
    EXPECT_GT(label->CanvasPosition().y, 960);
    EXPECT_FALSE(label->IsCulled());
    EXPECT_NEAR(follower->Depth(), 10, 1e-4f);
    // The same point back in the world, at the depth it was seen.
    const Vector3 back = canvas->CanvasToWorldPoint(*camera, {expected.x, expected.y}, expected.z);
    EXPECT_NEAR(back.y, 1, 1e-3f);
    EXPECT_NEAR(back.z, 10, 1e-3f);

    // A perspective projection also yields a point for something behind the camera, only mirrored,
    // so the label must be culled rather than placed.
    racer->GetTransform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_TRUE(label->IsCulled());
    UiLayout::Run();
    for (const UiItem& item : UiLayout::Items()) EXPECT_NE(item.rect, label);
}
