// racers/Bot.cpp — the autopilot's line through the race and its finger on the screen.
#include "racers/Bot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/BotScreen.h"
#include "racers/CharacterController.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerController.h"

namespace {

// A steering delta d sends the racer across the plane at 20 d units per second.
constexpr float PlaneSpeedPerDelta = 20;
// Smaller steering is ignored by the racer's body.
constexpr float MinDelta = 0.01f;
// Share of the screen's width the steering finger keeps from the sides before it lifts and
// starts a new stroke, and where a stroke starts (on the side it moves away from).
constexpr float FingerMargin = 0.06f;
constexpr float StrokeStart = 0.3f;
// Heights (shares of the screen's height) tried for a new stroke, clear of the screen's
// edge bands and of any widget.
constexpr float StrokeHeights[] = {0.3f, 0.42f, 0.55f, 0.2f};

// Where the ray through a pixel meets player control's steering plane (one unit in front of
// the camera), in the camera's space.
Vector3 OnSteeringPlane(const Camera& camera, Vector2 pixel) {
    const Transform& eye = camera.GetTransform();
    const Ray ray = camera.ScreenPointToRay(pixel);
    const Vector3 origin = eye.InverseTransformPoint(ray.origin);
    const Vector3 direction = eye.InverseTransformDirection(ray.direction);
    return origin + direction * ((1 - origin.z) / direction.z);
}

// The pixel column at which the finger lies at h on the steering plane, on row pixelY.
float PixelColumn(const Camera& camera, float h, float pixelY) {
    const Vector3 row = OnSteeringPlane(camera, {Screen::Width() * 0.5f, pixelY});
    return camera.WorldToScreenPoint(camera.GetTransform().TransformPoint({h, row.y, 1})).x;
}

}  // namespace

bool Bot::PressButton(std::string_view buttonName) {
    if (isPressing || !BotScreen::PressPoint(buttonName, pressPixel)) return false;
    InputFeed::TouchDown(PressingFingerId, pressPixel);
    isPressing = true;
    return true;
}

void Bot::OnDisable() {
    LiftFinger();
    if (isPressing) InputFeed::TouchUp(PressingFingerId, pressPixel);
    isPressing = false;
}

void Bot::Update() {
    if (isPressing) {
        InputFeed::TouchUp(PressingFingerId, pressPixel);
        isPressing = false;
    }
    if (!IsRacing()) {
        LiftFinger();
        PressScreenButtons();
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    const Movement* movement = player ? player->Movement() : nullptr;
    const Camera* camera = CameraController::RaceCamera();
    if (!isSteering || !movement || !camera || movement->IsNearFinishLine()) return LiftFinger();
    Drive(*movement, *camera);
}

bool Bot::IsRacing() const {
    GameController* game = GameController::Instance();
    return game && game->GameState() == GameState::Race && !game->IsGamePaused();
}

void Bot::PressScreenButtons() {
    const double now = Time::UnscaledTime();
    if ((screenButtons.empty() && choosers.empty()) || now - lastPressTime < settings.pressInterval || isPressing) return;
    if (const BotShopper::Press shop = shopper.Next(settings); shop.isShopping) {
        if (!shop.button.empty() && PressButton(shop.button)) lastPressTime = now;
        return;
    }
    const std::string button = ChooseButton();
    if (!button.empty() && PressButton(button)) lastPressTime = now;
}

std::string Bot::ChooseButton() {
    for (const std::unique_ptr<BotChooser>& chooser : choosers) {
        if (std::string button = chooser->Choose(settings); !button.empty()) return button;
    }
    size_t which = 0;
    Vector2 pixel;
    return BotScreen::FirstPressPoint(screenButtons, which, pixel) ? screenButtons[which] : std::string();
}

// ---- steering ----

void Bot::Drive(const Movement& movement, const Camera& camera) {
    GameController* controller = GameController::Instance();
    if (!controller) return LiftFinger();
    const GameSettings& game = controller->GameSettings();
    sensitivity = game.InputSensitivity;
    responsiveness = game.InputResponsiveness;
    if (!(sensitivity > 0)) return LiftFinger();
    // Player control has just read the finger fed last frame and moved its anchor toward it.
    if (isFingerDown) anchor = isNewPress ? fedH : Mathf::Lerp(anchor, fedH, Time::DeltaTime() * responsiveness);
    targetHorizontal = ChooseTarget(movement);
    FeedFinger(WantedDelta(movement, targetHorizontal), camera);
}

// The nearest booster or ramp ahead (held until a few nodes past it), else the current line
// kept off the edges and clear of the racer in front.
float Bot::ChooseTarget(const Movement& movement) {
    const TrackController* tracks = TrackController::Instance();
    const Track* track = tracks ? tracks->Track() : nullptr;
    const Slide* slide = track ? track->Slide() : nullptr;
    const int from = movement.CurrentNodeIndex() - settings.holdLineNodes;
    int pickupNode = -1;
    float pickup = 0;
    if (slide && !slide->SpeedBoosters().empty()) {
        pickupNode = track->GetClosestSpeedBoosterIndex(from, settings.lookAheadNodes);
        pickup = track->GetClosestSpeedBoosterHorizontalPosition(from, settings.lookAheadNodes);
    }
    if (slide && !slide->Ramps().empty()) {
        const int ramp = track->GetClosestWaterRampIndex(from, settings.lookAheadNodes);
        if (ramp >= 0 && (pickupNode < 0 || ramp < pickupNode)) {
            pickupNode = ramp;
            pickup = track->GetClosestWaterRampHorizontalPosition(from, settings.lookAheadNodes);
        }
    }
    if (pickupNode >= 0 && GoesFor(pickupNode)) return Mathf::Clamp(pickup, -settings.pickupReach, settings.pickupReach);
    return PassBlocker(movement, Mathf::Clamp(movement.RawHorizontal(), -settings.edgeMargin, settings.edgeMargin));
}

// Decided once per pickup: a player does not line up on every booster and ramp.
bool Bot::GoesFor(int pickupNode) {
    if (pickupNode == decidedPickupNode) return isGoingForPickup;
    decidedPickupNode = pickupNode;
    isGoingForPickup = settings.pickupChance >= 1 || Random::Value() < settings.pickupChance;
    ++(isGoingForPickup ? pickupsTaken : pickupsSkipped);
    return isGoingForPickup;
}

// Passes the nearest racer ahead that is in line, on the side the bot is already on unless the
// edge leaves no room there.
float Bot::PassBlocker(const Movement& movement, float line) const {
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return line;
    const Movement* blocker = nullptr;
    float nearest = settings.blockDistance;
    for (const CharacterController::Racer& racer : roster->Racers()) {
        const Movement* other = racer.movement.Get();
        if (!other || other == &movement) continue;
        const float gap = other->DistanceCovered() - movement.DistanceCovered();
        if (gap <= 0 || gap >= nearest || Mathf::Abs(other->Horizontal() - line) >= settings.blockWidth) continue;
        nearest = gap;
        blocker = other;
    }
    if (!blocker) return line;
    const float side = movement.RawHorizontal() >= blocker->Horizontal() ? 1.0f : -1.0f;
    float pass = blocker->Horizontal() + side * settings.passOffset;
    if (Mathf::Abs(pass) > settings.edgeMargin) pass = blocker->Horizontal() - side * settings.passOffset;
    return Mathf::Clamp(pass, -settings.edgeMargin, settings.edgeMargin);
}

// The steering delta that moves the racer toward the target at a rate that eases off near it.
float Bot::WantedDelta(const Movement& movement, float target) const {
    const float error = target - movement.RawHorizontal();
    if (Mathf::Abs(error) < settings.onLineTolerance) return 0;
    const float rate = Mathf::Clamp(error * settings.steeringGain, -settings.maxSteeringRate, settings.maxSteeringRate);
    return rate * PhysicsController::SlideCircumference / PlaneSpeedPerDelta;
}

// Puts the finger where player control will read `delta` from it next frame: the anchor plus
// delta over the sensitivity. Out of room on the screen, the finger lifts and a new stroke begins.
void Bot::FeedFinger(float delta, const Camera& camera) {
    const float width = static_cast<float>(Screen::Width());
    if (!isFingerDown) {
        if (Mathf::Abs(delta) < MinDelta) return;
        Vector2 pixel;
        if (!FindStrokeStart(width * (delta > 0 ? StrokeStart : 1 - StrokeStart), pixel)) return;
        InputFeed::TouchDown(SteeringFingerId, pixel);
        isFingerDown = true;
        isNewPress = true;
        fedH = OnSteeringPlane(camera, pixel).x;
        fingerPixel = pixel;
        return;
    }
    const float h = anchor + delta / sensitivity;
    const float column = PixelColumn(camera, h, fingerPixel.y);
    if (column < FingerMargin * width || column > (1 - FingerMargin) * width) return LiftFinger();
    fingerPixel.x = column;
    InputFeed::TouchMove(SteeringFingerId, fingerPixel);
    fedH = h;
    isNewPress = false;
}

bool Bot::FindStrokeStart(float pixelX, Vector2& pixel) const {
    for (const float share : StrokeHeights) {
        const Vector2 candidate{pixelX, share * static_cast<float>(Screen::Height())};
        if (EventSystem::IsPointerOverUi(candidate)) continue;
        pixel = candidate;
        return true;
    }
    return false;
}

void Bot::LiftFinger() {
    if (!isFingerDown) return;
    InputFeed::TouchUp(SteeringFingerId, fingerPixel);
    isFingerDown = false;
}
