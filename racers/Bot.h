// racers/Bot.h — the player's autopilot. It plays through the real input path, as a person
// would: during a race it drags a finger across the screen (touches fed through InputFeed) to
// steer the player's racer, and outside a race it presses the screens' buttons at their centres,
// so a hidden, covered or switched-off button cannot be pressed. Steering looks ahead on the
// track for boosters and ramps and lines up on them, keeps off the slide's edges, and goes round
// the racer in front.
//
// Add it to the main scene to put the bot at the controls; `isSteering`, `choosers` and
// `screenButtons` say what it does there, and PressButton works any screen by a button's name.
// It reads the screens only through what they show (BotScreen).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "racers/BotChooser.h"
#include "racers/BotSettings.h"
#include "racers/BotShopper.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Camera;
class Movement;

class Bot : public Component {
public:
    // Finger ids the bot uses, above those of a real hand (the mouse is finger 0).
    static constexpr int SteeringFingerId = 7;
    static constexpr int PressingFingerId = 8;

    // Steers the player's racer while the game is in the Race state.
    bool isSteering = true;
    // Outside a race, at most one press every settings.pressInterval real seconds: what the shop
    // or the iron-tube offer needs while it has the bot's attention, else the button the first
    // chooser with a say on the screen names, else the first of these buttons that can be pressed
    // (for example "RaceButton", "TasksNextButton").
    std::vector<std::unique_ptr<BotChooser>> choosers;
    std::vector<std::string> screenButtons;
    BotSettings settings;

    // Presses the named button at its centre (down now, up on the next frame). False, with
    // nothing pressed, when it cannot be pressed or a press is under way.
    bool PressButton(std::string_view buttonName);
    bool IsPressing() const { return isPressing; }

    // The horizontal position (-1 ... +1 across the slide) the bot steers toward.
    float TargetHorizontal() const { return targetHorizontal; }
    // Boosters and ramps it went for, and those it let pass, in this scene.
    int PickupsTaken() const { return pickupsTaken; }
    int PickupsSkipped() const { return pickupsSkipped; }
    const BotShopper& Shopper() const { return shopper; }

    // Runs after player control, which reads the finger the bot fed in the frame before.
    int ExecutionOrder() const override { return 100; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool IsRacing() const;
    void Drive(const Movement& movement, const Camera& camera);
    float ChooseTarget(const Movement& movement);
    bool GoesFor(int pickupNode);
    float PassBlocker(const Movement& movement, float line) const;
    float WantedDelta(const Movement& movement, float target) const;
    void FeedFinger(float delta, const Camera& camera);
    bool FindStrokeStart(float pixelX, Vector2& pixel) const;
    void LiftFinger();
    void PressScreenButtons();
    std::string ChooseButton();

    float targetHorizontal = 0;
    bool isFingerDown = false;
    bool isNewPress = false;  // the touch fed last was a new press
    float fedH = 0;           // steering-plane position of the finger fed last
    float anchor = 0;         // player control's trailing anchor, as the bot follows it
    float sensitivity = 1;
    float responsiveness = 1;
    Vector2 fingerPixel;
    bool isPressing = false;
    Vector2 pressPixel;
    double lastPressTime = -1e9;
    int decidedPickupNode = -1;  // the pickup last decided on, and whether the bot goes for it
    bool isGoingForPickup = false;
    int pickupsTaken = 0;
    int pickupsSkipped = 0;
    BotShopper shopper;
};
