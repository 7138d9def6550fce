// Animator parameters, triggers, pose functions and tween clips, headless.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "support/EngineTest.h"

namespace {

// A Racer object with an animator and a child named Label. The Pop clip moves the child's scale
// from 0 to 2 and its height from 0 to 1 in half a second, and plays on the trigger Show.
class Animating : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Racer");
        GameObject::Create("Label", &go->GetTransform());
        animator = go->AddComponent<Animator>();
        pop = std::make_shared<AnimationClip>("Pop");
        pop->AddTrack("Label", TweenProperty::LocalScale, {{0, Vector3::Zero()}, {0.5f, Vector3(2, 2, 2)}});
        pop->AddTrack("Label", TweenProperty::LocalPosition, {{0, Vector3::Zero()}, {0.5f, Vector3(0, 1, 0)}});
        // This also makes Show known as a trigger, since the tests set it without adding a
        // parameter.
        animator->AddClip(pop, "Show");
    }

    Transform& Label() { return *animator->GetTransform().Find("Label"); }

    Animator* animator = nullptr;
    std::shared_ptr<AnimationClip> pop;
};

}  // namespace

TEST_F(Animating, PosesFollowTheirParametersEveryFrame) {
    // Neither pose is ever given -1, so a pose function that was not called would show.
    float lean = -1, speed = -1;
    // AddPose brings its float parameter with it, as SetFloat below works without AddParameter.
    animator->AddPose("HorizontalBlend", [&](float v) { lean = v; });
    animator->AddPose("Speed", [&](float v) { speed = v; });
    animator->AddParameter("VerticalBlend", AnimatorParameterType::Float, 0.25f);
    animator->SetFloat("HorizontalBlend", -0.7f);
    animator->SetFloat("Speed", 3);
    Frames(1);
    EXPECT_FLOAT_EQ(lean, -0.7f);
    EXPECT_FLOAT_EQ(speed, 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("VerticalBlend"), 0.25f);
    animator->SetBool("HorizontalBlend", true);  // wrong kind: ignored, with a warning
    EXPECT_FLOAT_EQ(animator->GetFloat("HorizontalBlend"), -0.7f);
}

TEST_F(Animating, UnknownNamesWarnAndChangeNothing) {
    LogCapture log;
    animator->SetFloat("Sped", 2);
    animator->SetTrigger("Shwo");
    EXPECT_EQ(animator->GetFloat("Sped"), 0);
    EXPECT_FALSE(animator->HasParameter("Sped"));
    // SetFloat, SetTrigger and GetFloat warn once each, while HasParameter asks without a warning.
    EXPECT_EQ(log.Count("does not exist"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Shwo'"));
}

TEST_F(Animating, ATriggerPlaysItsClipOnceAndIsUsedUp) {
    animator->SetTrigger("Show");
    EXPECT_TRUE(animator->IsTriggerSet("Show"));
    Frames(1);
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
    ASSERT_EQ(animator->CurrentClip(), pop.get());
    // With the frame before, 15 frames of 1/60 s make 0.25 s, half of the clip: scale 1 and height
    // 0.5.
    Frames(14);  // a quarter second in: halfway with the ease
    EXPECT_NEAR(Label().LocalScale().x, 1, 0.1f);
    EXPECT_NEAR(Label().LocalPosition().y, 0.5f, 0.05f);
    Frames(30);
    EXPECT_EQ(animator->CurrentClip(), nullptr);
    EXPECT_EQ(Label().LocalScale(), Vector3(2, 2, 2)) << "the last key holds";

    animator->SetTrigger("Show");
    Frames(1);
    // The scale held at 2 until now, so a value near 0 shows that the clip went back to its first
    // key.
    EXPECT_LT(Label().LocalScale().x, 0.1f) << "set again, it starts over";
}

TEST_F(Animating, ATriggerNoClipListensToStaysSetUntilReset) {
    animator->AddParameter("Increase", AnimatorParameterType::Trigger);
    animator->SetTrigger("Increase");
    // Several frames pass to show that time alone does not use up a trigger without a clip.
    Frames(3);
    EXPECT_TRUE(animator->IsTriggerSet("Increase"));
    animator->ResetTrigger("Increase");
    EXPECT_FALSE(animator->IsTriggerSet("Increase"));
}
