// The pulse that draws the eye to a button, and its return to rest.
#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/PulsingButtonAnimator.h"

// Drives a PulsingButtonAnimator on a canvas button frame by frame and reads the pulse back as the
// rect's horizontal scale. Button builds the rect that Scale reads, so each test calls it first.
// Frames stand for time: 132 of them cover the 2.2 s cycle, 66 its swelling half.
class PulsingButtonTest : public EngineTest {
protected:
    PulsingButtonAnimator* Button(bool pulseOnAwake) {
        Canvas* canvas = Canvas::Create();
        rect = RectTransform::Create("Button", &canvas->Rect());
        // Inactive while the component is added, so pulseOnAwake is already set when the object is
        // activated.
        rect->GetGameObject().SetActive(false);
        auto* pulse = rect->GetGameObject().AddComponent<PulsingButtonAnimator>();
        pulse->pulseOnAwake = pulseOnAwake;
        rect->GetGameObject().SetActive(true);
        return pulse;
    }
    float Scale() const { return rect->LocalScale().x; }

    RectTransform* rect = nullptr;
};

TEST_F(PulsingButtonTest, SwellsToElevenPercentAndBackEveryTwoPointTwoSeconds) {
    Button(true);
    float largest = 0;
    for (int frame = 0; frame < 132; ++frame) {
        Frames(1);
        largest = std::max(largest, Scale());
    }
    EXPECT_NEAR(largest, 1.11f, 0.002f);
    EXPECT_NEAR(Scale(), 1, 0.01f) << "back at rest after 2.2 s";
}

TEST_F(PulsingButtonTest, StoppingEasesToRestAndAStartMeanwhileWaitsForIt) {
    PulsingButtonAnimator* pulse = Button(true);
    Frames(60);
    ASSERT_GT(Scale(), 1.05f);
    pulse->StopPulsing();
    EXPECT_TRUE(pulse->IsStopping());
    Frames(20);
    pulse->StartPulsing();
    // Taken after StartPulsing, so a smaller scale one frame later shows that the start did not
    // cut the easing short.
    const float during = Scale();
    Frames(1);
    EXPECT_LT(Scale(), during) << "still easing back, not pulsing";
    Frames(40);
    EXPECT_FALSE(pulse->IsStopping());
    EXPECT_TRUE(pulse->IsPulsing());
    Frames(30);
    EXPECT_GT(Scale(), 1.02f) << "the pulse resumed from rest";
}

TEST_F(PulsingButtonTest, StoppingAButtonThatDoesNotPulseChangesNothing) {
    PulsingButtonAnimator* pulse = Button(false);
    pulse->StopPulsing();
    Frames(30);
    EXPECT_FALSE(pulse->IsStopping());
    EXPECT_FLOAT_EQ(Scale(), 1);
    pulse->SetOverrideSize(0.8f);
    pulse->StartPulsing();
    // Half a cycle, the peak: 0.8 * 1.11 = 0.888.
    Frames(66);
    EXPECT_NEAR(Scale(), 0.8f * 1.11f, 0.003f) << "pulses about the overridden rest";
}
