// racers/Bot.h — the player's autopilot. It plays through the real input path, as a person
// would: during a race it drags a finger across the screen (touches fed through InputFeed) to
// steer the player's racer, and outside a race it presses the screens' buttons at their centres,
// so a hidden, covered or switched-off button cannot be pressed. Steering looks ahead on the
// track for boosters and ramps and lines up on them, keeps off the slide's edges, and goes round
// the racer in front.
//
// Add it to the main scene to put the bot at the controls; `isSteering` and `screenButtons` say
// what it does there, and PressButton works any screen by a button's name.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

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
    // Outside a race, presses the first of these buttons that can be pressed, at most one press
    // every pressInterval real seconds (for example "RaceButton", "CollectButton").
    std::vector<std::string> screenButtons;
    float pressInterval = 0.5f;

    // ---- steering ----
    int lookAheadNodes = 30;        // how far ahead boosters and ramps are looked for
    int holdLineNodes = 3;          // a pickup stays the target this many nodes past its node
    float edgeMargin = 0.7f;        // the furthest from the centre line it cruises
    float pickupReach = 0.85f;      // the furthest from the centre line it goes for a pickup
    float blockDistance = 14;       // a racer this far ahead (plane units) and in line blocks
    float blockWidth = 0.3f;        // in line: this close across the slide (horizontal units)
    float passOffset = 0.42f;       // how far to the side of a blocker it passes
    float steeringGain = 8;         // horizontal units per second wanted per unit of error
    float maxSteeringRate = 4.5f;   // horizontal units per second at most
    float onLineTolerance = 0.02f;  // no steering this close to the target

    // Whether an active button of that name would take a press at its centre now: shown,
    // interactable and not covered by another widget.
    static bool CanPressButton(std::string_view buttonName);
    // Presses the named button at its centre (down now, up on the next frame). False, with
    // nothing pressed, when it cannot be pressed or a press is under way.
    bool PressButton(std::string_view buttonName);
    bool IsPressing() const { return isPressing; }

    // The horizontal position (-1 ... +1 across the slide) the bot steers toward.
    float TargetHorizontal() const { return targetHorizontal; }

    // Runs after player control, which reads the finger the bot fed in the frame before.
    int ExecutionOrder() const override { return 100; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool IsRacing() const;
    void Drive(const Movement& movement, const Camera& camera);
    float ChooseTarget(const Movement& movement) const;
    float PassBlocker(const Movement& movement, float line) const;
    float WantedDelta(const Movement& movement, float target) const;
    void FeedFinger(float delta, const Camera& camera);
    bool FindStrokeStart(float pixelX, Vector2& pixel) const;
    void LiftFinger();
    void PressScreenButtons();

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
};
