// tests/racers/BotTest.cpp — the bot works the screens as a player would: it presses a button by
// name at its centre through the pointer, and only when a press there would reach that button.
#include "engine/ui/UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "racers/Bot.h"
#include "racers/BotScreen.h"

#include <functional>

namespace {

// Places one button on a full-size panel with a bot beside it, then runs frames and counts the
// clicks that arrive. BotScreen::CanPress answers whether a press would work and Bot::PressButton
// carries it out, so the tests compare both with the click count. The panel, button, bot and
// counter are rebuilt by SetUp.
class BotButtons : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Needed because the first test calls SetUp repeatedly on the same fixture object, which
        // would otherwise carry clicks over.
        clicks = 0;
        panel = Widget("Panel", {540, 960}, {1080, 1920});
        button = MakeButton("RaceButton", {540, 600}, {400, 160}, clicks, panel);
        bot = GameObject::Create("Bot")->AddComponent<Bot>();
        bot->isSteering = false;
    }

    RectTransform* panel = nullptr;
    Button* button = nullptr;
    Bot* bot = nullptr;
    int clicks = 0;
};

TEST_F(BotButtons, PressesOnlyAButtonThatIsShownInteractableAndOnTop) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool pressable;
    };
    // The lambdas capture this and not the widgets, so they reach the button and panel rebuilt for
    // their own case.
    const Case cases[] = {
        {"shown", [] {}, true},
        {"inactive", [this] { button->GetGameObject().SetActive(false); }, false},
        {"faded out", [this] { panel->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0); }, false},
        {"covered", [this] { Widget("Popup", {540, 600}, {600, 600})->GetGameObject().AddComponent<Image>(); }, false},
        {"switched off", [this] { button->SetInteractable(false); }, false},
        {"group off", [this] { panel->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round tears down first; its own final
        // TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        c.arrange();
        Frames(1);
        EXPECT_EQ(BotScreen::CanPress("RaceButton"), c.pressable);
        EXPECT_EQ(bot->PressButton("RaceButton"), c.pressable);
        // The click arrives over the following frames, not within PressButton, so the count is
        // read only after them.
        Frames(3);
        EXPECT_EQ(clicks, c.pressable ? 1 : 0) << "the press went through the pointer";
    }
    EXPECT_FALSE(BotScreen::CanPress("NoSuchButton"));
    EXPECT_FALSE(bot->PressButton("NoSuchButton"));
}

TEST_F(BotButtons, OutsideARacePressesTheFirstPressableButtonOfItsList) {
    int collects = 0;
    MakeButton("CollectButton", {540, 1200}, {400, 160}, collects, panel);
    // No DoubleButton exists, so it is passed over, and CollectButton wins over RaceButton by its
    // place in the list.
    bot->screenButtons = {"DoubleButton", "CollectButton", "RaceButton"};
    bot->settings.pressInterval = 0.2f;
    Frames(6);
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(clicks, 0);
    // These frames must outlast the 0.2 second interval once but not twice; change the interval
    // and the counts together.
    Frames(12);
    EXPECT_EQ(collects, 2) << "again after the interval while it stays pressable";
}

}  // namespace
