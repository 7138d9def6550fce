// The smaller world effects: the flowing water's texture roller, the fog handler and controller,
// leaving out what the fog hides, the finish line's placement at the slide's end, and the screen
// follower.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathTestUtil.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/CopyTransformValues.h"
#include "race/FinishLineParticles.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "race/FogController.h"
#include "race/FogCuller.h"
#include "race/FogHandler.h"
#include "race/TextureRoller.h"
#include "screens/PulsingButtonAnimator.h"
#include "support/EngineTest.h"
#include "TrackFixture.h"

#include <gtest/gtest.h>

namespace {

// Tries the visual helpers one at a time: a component is put on a fresh object, frames run or one
// of its steps is called, and the test reads what reached the material, the render settings, the
// renderers or the transform. Sixty frames stand for one second. Fog distances and the fog switch
// are global in RenderSettings, so TearDown resets them before the next test. Values a component
// reads when it starts have to be set before its first frame.
class WorldEffectsTest : public EngineTest {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(WorldEffectsTest, TheRollerMovesTheMainTextureAlongVOnScaledTime) {
    auto water = std::make_shared<Material>(ShaderKind::Water);
    auto* roller = GameObject::Create("Water")->AddComponent<TextureRoller>();
    roller->SetMaterial(water);
    EXPECT_FLOAT_EQ(roller->Offset(), 7) << "texture units per second by default";
    // One second's worth of frames, so the offset grows by the whole rate of 7, about 0.117 a
    // frame.
    Frames(60);
    const float afterOneSecond = water->GetTextureOffset("_MainTex").y;
    EXPECT_NEAR(afterOneSecond, 7, 1e-3f);
    EXPECT_EQ(water->MainTextureOffset(), Vector2(0, afterOneSecond)) << "the main texture's own offset, x untouched";
    EXPECT_EQ(roller->CurrentOffset(), water->MainTextureOffset());

    // The rate is multiplied by scaled time, so a scale of 0 adds nothing however many frames run.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(water->MainTextureOffset().y, afterOneSecond) << "paused: the water stands still";
    Time::SetTimeScale(1);
    // Half a second at -2 takes 1 off, carrying on from the offset reached so far and not from
    // zero.
    roller->SetOffset(-2);
    Frames(30);
    EXPECT_NEAR(water->MainTextureOffset().y, afterOneSecond - 1, 1e-3f);
}

TEST_F(WorldEffectsTest, ARollerWithoutAMaterialSaysSoEveryFrame) {
    LogCapture log;
    GameObject::Create("Water")->AddComponent<TextureRoller>();
    Frames(3);
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 otherwise; three frames must give three.
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error && line.message == "TextureRoller: no material was supplied!";
    EXPECT_EQ(errors, 3);
}

TEST_F(WorldEffectsTest, TheFogHandlerAppliesItsDistancesWhenItStartsAndTheControllerOnRequest) {
    // Values unlike the handler's own 250 and 1000, so the checks show that it wrote them.
    RenderSettings::SetFogStartDistance(1);
    RenderSettings::SetFogEndDistance(2);
    GameObject::Create("Defaults")->AddComponent<FogHandler>();
    Frames(1);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 250);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 1000);

    // The distances are set before this handler's first frame. It starts later than the one above,
    // so its values replace the earlier ones.
    GameObject::Create("Track")->AddComponent<FogHandler>()->SetFogDistances(70, 750);
    Frames(1);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 70);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 750);
    // Both handlers are alive during these frames; had the first kept writing, the end would be
    // back at 1000.
    Frames(5);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 750) << "set once, when it starts";

    auto* fog = GameObject::Create("Fog")->AddComponent<FogController>();
    // Takes effect at once, with no frame in between, unlike the handlers.
    fog->SetFogValues(30, 300);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 30);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 300);
    fog->Initialize();
    fog->Enable();
    fog->Disable();
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 300) << "the race's steps leave the fog alone";
}

TEST_F(WorldEffectsTest, TheFinishLineStandsAtTheSlidesEndFacingBackUpIt) {
    Track& track = MakeTrack();
    // Moved after it was built, so the line has to turn the slide's local nodes into world places.
    // A quarter turn about y takes +z to +x, and node 19 at 38 ends up at x = 10 + 38 = 48.
    track.GetTransform().SetPositionAndRotation({10, -5, 0}, Quaternion::Euler(0, 90, 0));
    auto* line = GameObject::Create("FinishLine")->AddComponent<FinishLineParticles>();
    // Applied in the line's own axes: 1 to its right, which is world +z, 2 up, and 3 forward,
    // which is world -x. The line ends up at (45, -3, 1).
    line->SetOffset({1, 2, 3});
    Frames(1);
    // The last node (0, 0, 38) in the slide's space is (48, -5, 0) in the world; back up the slide is -x.
    EXPECT_TRUE(Near<Vector3>(line->GetTransform().Position(), Vector3{48, -5, 0} + Vector3{0, 2, 0} + Vector3{-3, 0, 0} + Vector3{0, 0, 1}, 1e-3f));
    EXPECT_TRUE(Near<Vector3>(line->GetTransform().Forward(), Vector3::Left(), 1e-4f));
    EXPECT_TRUE(Near<Vector3>(line->GetTransform().Up(), Vector3::Up(), 1e-4f));
}

TEST_F(WorldEffectsTest, TheFinishLineStaysPutWhileInactiveOrWithoutASlide) {
    auto* alone = GameObject::Create("FinishLine")->AddComponent<FinishLineParticles>();
    // A place no track would give it, so a later check at (1, 1, 1) means Validate left it alone.
    alone->GetTransform().SetPosition({1, 1, 1});
    alone->Validate();
    EXPECT_EQ(alone->GetTransform().Position(), Vector3(1, 1, 1)) << "no slide loaded";

    // A direction needs two nodes, so one node cannot tell the line which way to face.
    MakeTrack(TrackFixture().Nodes(1));
    alone->Validate();
    EXPECT_EQ(alone->GetTransform().Position(), Vector3(1, 1, 1)) << "a slide of one node has no end to stand at";

    MakeTrack();
    alone->GetGameObject().SetActive(false);
    alone->Validate();
    EXPECT_EQ(alone->GetTransform().Position(), Vector3(1, 1, 1)) << "inactive";
}

TEST_F(WorldEffectsTest, WhatLiesWhollyPastTheFogsEndIsLeftOutOfTheFrame) {
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    const auto box = [](const char* name, Vector3 at) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        // The boxes reach 10 to each side of their centre, and it is the near face that counts,
        // not the centre.
        r->SetMesh(ProceduralMesh::Box({20, 20, 20}));
        r->GetTransform().SetPosition(at);
        return r;
    };
    MeshRenderer* near = box("Near", {0, 0, 100});
    MeshRenderer* edge = box("Edge", {0, 0, 505});  // its near face 495 away
    // Its near face is 510 away, past the fog's end at 500.
    MeshRenderer* far = box("Far", {0, 0, 520});
    GameObject::Create("Culler")->AddComponent<FogCuller>()->SetRenderers({near, edge, far});
    RenderSettings::SetFogEndDistance(500);
    // The culler works once a frame, so a change to the camera or the fog shows after the next
    // one.
    Frames(1);
    EXPECT_TRUE(near->Enabled());
    EXPECT_TRUE(edge->Enabled()) << "partly inside the fog's reach";
    EXPECT_FALSE(far->Enabled());

    // From z = 30 the far box's near face is 510 - 30 = 480 away, inside 500 again.
    eye->GetTransform().SetPosition({0, 0, 30});
    Frames(1);
    EXPECT_TRUE(far->Enabled()) << "the camera came near";
    // The same 480 is now well past the fog's end, so the box goes again without having moved.
    RenderSettings::SetFogEndDistance(100);
    Frames(1);
    EXPECT_FALSE(far->Enabled());
    // The end distance is still 100; switching the fog off is enough to bring the box back.
    RenderSettings::SetFog(false);
    Frames(1);
    EXPECT_TRUE(far->Enabled()) << "without fog everything is drawn";
}

class CopyTransformValuesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputFeed::SetScreenSize(540, 960);
    }
    // A canvas at half the game's reference layout scales twice as much: the two factors differ.
    static Canvas* MakeCanvas(const char* name, Vector2 reference) {
        Canvas* canvas = Canvas::Create(name);
        canvas->SetReferenceResolution(reference);
        return canvas;
    }
};

TEST_F(CopyTransformValuesTest, TheFollowerSitsOnTheCopiedWidgetAtTheCanvasesScaleRatio) {
    Canvas* screens = MakeCanvas("Screens", {1080, 1920});
    Canvas* overlay = MakeCanvas("Overlay", {540, 960});
    RectTransform* target = RectTransform::Create("Target", &screens->Rect());
    target->SetAnchoredPosition({200, -300});
    GameObject* followerObject = GameObject::Create("Follower");
    // Kept inactive until its parent and the widget to copy are in place, because the copying
    // happens when the component is enabled.
    followerObject->SetActive(false);
    RectTransform* follower = RectTransform::Of(*followerObject);
    followerObject->GetTransform().SetParent(&overlay->GetGameObject().GetTransform(), false);
    followerObject->AddComponent<CopyTransformValues>()->SetCopyTransform(target);
    followerObject->SetActive(true);

    // 0.5 over 1: something 200 units wide on the first canvas covers 100 pixels, which is 100
    // units on the second.
    const float ratio = screens->ScaleFactor() / overlay->ScaleFactor();
    EXPECT_FLOAT_EQ(ratio, 0.5f);
    EXPECT_EQ(follower->LocalScale(), Vector3(ratio, ratio, ratio));
    // Compared in screen points, since positions on the two canvases are in units of different
    // size. No frame has run since activation, so enabling alone must have placed the follower.
    EXPECT_TRUE(Near(screens->CanvasToScreenPoint(target->CanvasPosition()), overlay->CanvasToScreenPoint(follower->CanvasPosition()), 1e-3f));

    // A pulsing button keeps pulsing about the ratio instead of being scaled outright.
    GameObject* buttonObject = GameObject::Create("Button");
    buttonObject->SetActive(false);
    RectTransform* button = RectTransform::Of(*buttonObject);
    buttonObject->GetTransform().SetParent(&overlay->GetGameObject().GetTransform(), false);
    // Added ahead of the copier, so it is already there when the copier is enabled and looks at
    // the button.
    buttonObject->AddComponent<PulsingButtonAnimator>();
    buttonObject->AddComponent<CopyTransformValues>()->SetCopyTransform(target);
    buttonObject->SetActive(true);
    // While the button is active its scale is still one; the ratio has gone to the animator.
    // Switching the button off makes the animator restore its resting scale, and there the 0.5
    // shows.
    EXPECT_EQ(button->LocalScale(), Vector3::One());
    buttonObject->SetActive(false);
    EXPECT_EQ(button->LocalScale(), Vector3(ratio, ratio, ratio)) << "its resting size";
}

TEST_F(CopyTransformValuesTest, AFollowerOfAWidgetOutsideAnyCanvasNeitherMovesNorScales) {
    Canvas* overlay = MakeCanvas("Overlay", {1080, 1920});
    // Created without a parent, so it has no canvas and there is no scale factor to form a ratio
    // from.
    RectTransform* loose = RectTransform::Create("Loose");
    RectTransform* follower = RectTransform::Create("Follower", &overlay->Rect());
    follower->SetAnchoredPosition({10, 20});
    auto* copy = follower->GetGameObject().AddComponent<CopyTransformValues>();
    copy->SetCopyTransform(loose);
    // The component was added to an active object before it had a target. Switching it off and on
    // runs its enabling step again, this time with the target set.
    copy->SetEnabled(false);
    copy->SetEnabled(true);
    EXPECT_EQ(follower->AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(follower->LocalScale(), Vector3::One());
}

}  // namespace
