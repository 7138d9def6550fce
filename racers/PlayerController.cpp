// racers/PlayerController.cpp — the player's race set-up, steering, crown, landing and finish.
#include "racers/PlayerController.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/IPlayerPositionView.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerControllerSettings.h"
#include "racers/SteeringKeys.h"
#include "save/SaveController.h"

namespace {

// Presses this close to the top or bottom of the screen (a share of its height, measured
// against at least MinBandScreenHeight pixels) are ignored: the phone's own edge gestures.
constexpr float EdgeBand = 0.05f;
constexpr int MinBandScreenHeight = 640;
const Vector3 PositionViewOffset{0, 1.5f, 0};

void PlaySound(SoundType type, float volumeScale) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(type, volumeScale);
}

// Unset references are skipped here and in the overload below, so a scene may leave out the crown,
// the marker or a particle system.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const std::vector<Ref<ParticleSystem>>& systems, bool active) {
    for (const Ref<ParticleSystem>& system : systems) {
        if (system) system->GetGameObject().SetActive(active);
    }
}

}  // namespace

Event<int>& PlayerController::RaceProgress() {
    // Created on the first call and shared from then on, so subscriptions are not tied to one
    // controller and outlast a scene reload unless they are removed.
    static Event<int> event;
    return event;
}

// Awake already hands the two registration skin values to the roster, so this has to be called
// before the controller wakes.
void PlayerController::Configure(const PlayerControllerSettings& settings) {
    startPositionOffset = settings.startPositionOffset;
    playerInitialNodeIndex = settings.playerInitialNodeIndex;
    defaultPlayerSkinIndex = settings.defaultPlayerSkinIndex;
    isRandomPlayerSkin = settings.isRandomPlayerSkin;
    positionCheckDelay = settings.positionCheckDelay;
    keySteeringSpeed = settings.keySteeringSpeed;
}

void PlayerController::Awake() {
    ControllerBehaviour<PlayerController>::Awake();
    playerSkinIndex = SaveController::GetDefaultSkinIndex();
    CharacterController* roster = CharacterController::Instance();
    // Registration happens once, here. If the roster or the movement is not there yet, the player
    // is left out without a message, and Dress falls back to playerCharacter.
    if (roster && playerMovement)
        roster->AddCharacter(playerMovement->GetGameObject(), *playerMovement, isRandomPlayerSkin, defaultPlayerSkinIndex);
}

void PlayerController::Start() {
    if (!playerMovement) return;
    trailRenderers.clear();
    // SetTrailRendererActive works from this list, so trails attached to the player later are not
    // switched by it.
    for (TrailRenderer* trail : playerMovement->GetGameObject().GetComponentsInChildren<TrailRenderer>(true))
        trailRenderers.emplace_back(trail);
    if (playerPositionView) playerPositionView->SetTarget(&playerMovement->GetTransform(), PositionViewOffset);
}

// ---- the controller's steps ----

void PlayerController::Initialize() {
    Disable();
    if (!playerMovement) return Log::Error("PlayerController: no player movement to set up");
    TrackController* tracks = TrackController::Instance();
    const Slide* slide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    if (slide && slide->Nodes() && !slide->Nodes()->empty()) {
        // The node position is local to the slide and is brought into world space first; the
        // offset is then added along the world axes.
        const Vector3 first = slide->GetTransform().TransformPoint(slide->Nodes()->front().Position());
        playerMovement->GetTransform().SetPosition(first + startPositionOffset);
    } else {
        Log::Warning("PlayerController: no slide to put the player on");
    }
    isPlayerOnTrack = false;
    isFinishLineReached = false;
    // The Disable call above leaves the movement on when the last race was finished, since it
    // still saw the old finish flag. This line stops it in that case too.
    playerMovement->SetEnabled(false);
    // A finger still down from the start screen begins afresh in the race, with no jump.
    lastInputTouchId = -1;
    if (playerPositionView) playerPositionView->Disable(true);
    GameController* game = GameController::Instance();
    // Either source can ask for the iron tube. It must be settled before Dress and
    // AddPhysicsCharacter, which both depend on it.
    isIronTube = isIronTube || (game && game->GameSettings().IsPlayerIronTube);
    Dress();
    ShowCrown(false);
    if (PhysicsController* plane = PhysicsController::Instance()) {
        // If the plane still holds a body for this movement, that one is returned unchanged, so
        // the plane's own Initialize has to come first for the tube and start node to apply. The
        // speed call follows because it fails for an unregistered racer.
        plane->AddPhysicsCharacter(*playerMovement, isIronTube, playerInitialNodeIndex);
        plane->SetPhysicsCharacterSpeed(*playerMovement, game ? game->GameSettings().PlayerSpeedMultiplier : 1);
    }
}

void PlayerController::Enable() {
    // Must come before isIronTube is cleared below, because the flag decides which set of trail
    // particles is switched on.
    SetTrailRendererActive(true);
    if (playerMovement) playerMovement->SetEnabled(true);
    // The iron tube lasts one race unless it is asked for again.
    isIronTube = false;
    // The settings flag is cleared as well; otherwise Initialize would turn the iron tube on again
    // for the next race.
    if (GameController* game = GameController::Instance()) game->GameSettings().IsPlayerIronTube = false;
    // Stopping the previous routine first keeps two crown checks from running side by side.
    StopRoutine(crownCheck);
    crownCheck = StartRoutine(CrownCheck());
}

// A player who has finished keeps gliding into the pool behind the results; a race cut short
// stops where it is.
void PlayerController::Disable() {
    SetTrailRendererActive(false);
    if (playerMovement && !isFinishLineReached) playerMovement->SetEnabled(false);
}

bool PlayerController::IsFinishLineReached() const { return playerMovement && playerMovement->IsNearFinishLine(); }
bool PlayerController::IsFinishTransitionDone() const { return playerMovement && playerMovement->IsFinishTransitionDone(); }

void PlayerController::RestartGameWithIronTubeActive(bool active, bool reloadScene) {
    // Set before either path is taken, because the coming Initialize reads it. The flag is static,
    // so it is still there after the scene has been loaded again.
    isIronTube = active;
    if (reloadScene) {
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
    } else if (GameController* game = GameController::Instance()) {
        game->SetGameState(GameState::Start);
    }
}

// The equipped skin and tube, or the skin the player rides with the iron tube's material. A
// saved skin the catalogue no longer has falls back to skin 0.
void PlayerController::Dress() {
    CharacterController* roster = CharacterController::Instance();
    Character* character = roster && playerMovement ? roster->GetCharacter(playerMovement->GetGameObject()) : nullptr;
    if (!character) character = playerCharacter.Get();
    // The check for an empty catalogue is what makes the fallback to skin 0 below a valid index.
    if (!roster || !character || roster->PlayerSkins().empty()) return;
    const int count = static_cast<int>(roster->PlayerSkins().size());
    // With 12 skins, 0 to 11 pass through, while -1 and 12 log a warning and become 0.
    const auto inCatalogue = [count](int skin) {
        if (skin >= 0 && skin < count) return skin;
        Log::Warning("PlayerController: skin {} is not in the catalogue, so the player wears skin 0", skin);
        return 0;
    };
    if (isIronTube) {
        // This look uses playerSkinIndex, which other code can set for a single ride, while the
        // normal look below reads the saved skin anew each time.
        character->SetCharacterSkin(inCatalogue(playerSkinIndex), ironTubeMaterial);
        return;
    }
    const PlayerSkin& skin = roster->PlayerSkins()[static_cast<size_t>(inCatalogue(SaveController::GetDefaultSkinIndex()))];
    roster->ChangeCharacterSkin(*character, skin.Initialize(SaveController::GetDefaultSkinTubeIndex(), false), false);
}

// ---- every race frame ----

void PlayerController::Update() {
    GameController* game = GameController::Instance();
    if (!game || game->GameState() != GameState::Race || !playerMovement) return;
    // Cleared before the early returns, so a frame without steering reports 0 and not the last
    // value.
    lastSteeringDelta = 0;
    if (audioTime > 0) audioTime -= Time::DeltaTime();
    // Landing and progress are still handled after the finish, while the player glides on;
    // steering and the finish check are not.
    CheckLanding();
    RaceProgress().Raise(playerMovement->CurrentNodeIndex());
    if (isFinishLineReached) return;
    if (!ReadSteering(game->GameSettings())) return;
    CheckFinish();
}

// isPlayerOnTrack lets this happen once per race; Initialize arms it again.
void PlayerController::CheckLanding() {
    if (isPlayerOnTrack) return;
    TrackController* tracks = TrackController::Instance();
    if (!tracks || playerMovement->CurrentNodeIndex() < tracks->TrackEntranceAttachIndex()) return;
    isPlayerOnTrack = true;
    if (playerPositionView) playerPositionView->Enable(false);
    PlaySound(SoundType::Landing, 1);
}

// The pointer first, else the keys and the gamepad. False when the press lies in the screen's
// top or bottom band: the frame ends there, without the finish check.
bool PlayerController::ReadSteering(const GameSettings& settings) {
    if (Input::IsPointerPressed()) {
        const Touch& touch = Input::GetTouch(0);
        // On a screen 2000 pixels high, presses below 100 or above 1900 are ignored.
        const float a = static_cast<float>(Mathf::Max(Screen::Height(), MinBandScreenHeight));
        if (touch.position.y < EdgeBand * a || touch.position.y > a - EdgeBand * a) return false;
        const Camera* camera = CameraController::RaceCamera();
        if (camera) {
            const Transform& eye = camera->GetTransform();
            const Plane plane(-eye.Forward(), eye.Position() + eye.Forward());
            const Ray ray = camera->ScreenPointToRay(touch.position);
            float enter = 0;
            // The hit point is turned into the camera's own space, so only its sideways offset
            // counts and the camera's travel down the slide does not read as steering.
            if (plane.Raycast(ray, enter)) Steer(touch.fingerId, eye.InverseTransformPoint(ray.GetPoint(enter)).x, settings);
        }
        // Recorded after Steer, which compares the id with the previous frame's to recognise a new
        // touch.
        lastInputTouchId = touch.fingerId;
        return true;
    }
    const float tilt = SteeringKeys::Tilt();
    if (tilt != 0) {
        // The virtual finger starts from the middle whenever the keys were not steering in the
        // frame before. Steer then takes its first position as the anchor, so the first key frame
        // steers by 0.
        if (lastInputTouchId != KeyFingerId) keyFingerX = 0;
        keyFingerX += tilt * keySteeringSpeed * Time::DeltaTime();
        Steer(KeyFingerId, keyFingerX, settings);
        lastInputTouchId = KeyFingerId;
        return true;
    }
    // -1 matches neither a real finger nor KeyFingerId, so the next press sets a new anchor.
    lastInputTouchId = -1;
    return true;
}

void PlayerController::Steer(int fingerId, float h, const GameSettings& settings) {
    if (fingerId != lastInputTouchId) startX = h;  // a new touch starts without a jump
    // The offset is measured from the anchor as it was before this frame's catch-up. With anchor
    // 0.1, h 0.3 and sensitivity 2, delta is 0.4; at responsiveness 5 and a frame of 0.02 s, the
    // anchor moves a tenth of the way, to 0.12.
    const float anchor = startX;
    startX = Mathf::Lerp(anchor, h, Time::DeltaTime() * settings.InputResponsiveness);
    const float delta = (h - anchor) * settings.InputSensitivity;
    lastSteeringDelta = delta;
    if (PhysicsController* plane = PhysicsController::Instance()) plane->MovePhysicsCharacterHorizontally(*playerMovement, delta);
    PlayMovementSound(delta);
}

void PlayerController::PlayMovementSound(float delta) {
    const float scaled = delta * audioDeltaMultiplier;
    // With the default factor 0.3 and tolerance 0.2, a delta has to exceed about 0.67 either way
    // to be heard. The pause restarts only when a sound is played, and Update counts it down.
    if (audioTime > 0 || Mathf::Abs(scaled) <= audioDeltaTolerance) return;
    PlaySound(SoundType::Move, Mathf::Clamp(scaled, -1.0f, 1.0f));
    audioTime = audioDelay;
}

void PlayerController::CheckFinish() {
    if (!playerMovement->IsNearFinishLine()) return;
    // Set before the flow step runs, because Disable reads it to decide whether the movement goes
    // on. It also stops Update from coming here again in this race.
    isFinishLineReached = true;
    GameFlow::Run(FlowStep::ScoreSetRaceOver);
    CharacterController* roster = CharacterController::Instance();
    // The order is saved first because the crown decision below takes its winner from the saved
    // order.
    if (roster) roster->SaveCharacterOrder();
    SetTrailRendererActive(false);
    // A crown check that has already ended leaves the crown as it last set it.
    if (!crownCheck.IsRunning()) return;
    StopRoutine(crownCheck);
    // The routine updates the crown only at intervals, so it may be out of date at the finish. The
    // saved order settles it: whoever is not first loses the crown, and an empty order counts as
    // not won.
    const bool won = roster && !roster->MovementsInSavedOrder().empty() &&
                     roster->MovementsInSavedOrder().front().Get() == playerMovement.Get();
    if (!won && crown) crown->SetActive(false);
}

// ---- crown and trails ----

void PlayerController::ShowCrown(bool isLeading) {
    SetActive(crown, isLeading);
    SetActive(marker, !isLeading);
}

// Looks again every positionCheckDelay seconds, so at the default 1.5 a change of lead can show up
// to that much late. It ends by itself once the movement is gone or has reached the finish line.
Routine PlayerController::CrownCheck() {
    while (playerMovement && !playerMovement->IsFinishLineReached()) {
        if (crown) {
            const CharacterController* roster = CharacterController::Instance();
            // With no roster there is nobody to compare with, and the player counts as leading.
            const bool isLeading = !roster || roster->GetPlayerRacePosition() == 1;
            // Comparing with the crown's own state means the objects are switched only when the
            // lead changes.
            if (isLeading != crown->ActiveSelf()) ShowCrown(isLeading);
        }
        co_await Seconds(positionCheckDelay);
    }
}

void PlayerController::SetTrailRendererActive(bool active) {
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->GetGameObject().SetActive(active);
    }
    // When switched on, one particle set runs and the other is turned off, depending on the iron
    // tube. When switched off, both stop whatever the flag says, so Disable works even after
    // Enable has cleared it.
    SetActive(sparkAndSmokeTrailParticles, active && isIronTube);
    SetActive(normalTrailParticles, active && !isIronTube);
}
