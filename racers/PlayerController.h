// racers/PlayerController.h — the player's racer in the race: registers it with the roster,
// dresses it in the equipped skin or the iron tube, puts it at the start line with its body on
// the physics plane, turns the finger's (or the keys') movement into steering every frame, plays
// the movement sound, shows the crown while the player leads, notices the landing on the slide
// and the finish, and restarts the game with or without the iron tube for the shop screens.
//
// Steering: the finger's position on a plane one unit in front of the race camera is compared
// with an anchor that trails it; the offset times InputSensitivity is the steering delta, and the
// anchor catches up at InputResponsiveness per second, so a finger held still steers less and
// less. Keys and the gamepad move a virtual finger across the same plane.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flow/ControllerBehaviour.h"

#include <memory>
#include <vector>

class Character;
class GameObject;
class Material;
class Movement;
class ParticleSystem;
class IPlayerPositionView;
class TrailRenderer;
struct GameSettings;
struct PlayerControllerSettings;

class PlayerController : public ControllerBehaviour<PlayerController> {
public:
    // The id steering uses for the keys' and the gamepad's virtual finger (real fingers are 0 or more).
    static constexpr int KeyFingerId = -2;

    // ---- authored: set by the scene builder before the controller wakes ----
    Vector3 startPositionOffset;      // from the slide's first node to the start point
    int playerInitialNodeIndex = 0;   // path node at which the body starts
    int defaultPlayerSkinIndex = 0;   // skin passed when registering with the roster
    bool isRandomPlayerSkin = false;  // passed when registering with the roster
    float positionCheckDelay = 1.5f;  // seconds between crown checks
    float keySteeringSpeed = 0.9f;    // steering-plane units per second of the keys' virtual finger
    Ref<::Movement> playerMovement;
    Ref<Character> playerCharacter;
    Ref<IPlayerPositionView> playerPositionView;  // hidden at set-up, shown on landing
    std::shared_ptr<Material> ironTubeMaterial;
    Ref<GameObject> crown;   // shown while the player leads
    Ref<GameObject> marker;  // shown otherwise
    std::vector<Ref<ParticleSystem>> normalTrailParticles;
    std::vector<Ref<ParticleSystem>> sparkAndSmokeTrailParticles;  // the iron tube's trail
    float audioDeltaMultiplier = 0.3f;  // steering-to-volume factor of the movement sound
    float audioDeltaTolerance = 0.2f;   // scaled steering needed for the movement sound
    float audioDelay = 0.5f;            // seconds between movement sounds

    // Copies the authored values of the record into the fields above.
    void Configure(const PlayerControllerSettings& settings);

    // Start state: hidden from the HUD, dressed, placed, body made, movement off.
    void Initialize() override;
    // Race state: trails and movement on, the iron tube used up, the crown check running.
    void Enable() override;
    // Score state: trails off, and the movement too unless the player has finished (it glides
    // on into the pool).
    void Disable() override;

    ::Movement* Movement() const { return playerMovement.Get(); }
    Character* PlayerCharacter() const { return playerCharacter.Get(); }
    int PlayerInitialNodeIndex() const { return playerInitialNodeIndex; }
    // The character skin the iron-tube look uses; the saved default skin when created.
    int PlayerSkinIndex() const { return playerSkinIndex; }
    void SetPlayerSkinIndex(int value) { playerSkinIndex = value; }
    // The player's movement has reached the last two path segments.
    bool IsFinishLineReached() const;
    bool IsFinishTransitionDone() const;
    // The player has come down the entrance onto the slide proper in this race.
    bool IsPlayerOnTrack() const { return isPlayerOnTrack; }
    // The steering delta sent to the player's body this frame; 0 when none was sent.
    float LastSteeringDelta() const { return lastSteeringDelta; }

    // The player rides the iron tube in the coming race (survives scene reloads).
    static bool IsIronTube() { return isIronTube; }
    // The shop's restart: the iron tube on or off for the next race, then the main scene
    // reloaded, or the Start state entered again.
    void RestartGameWithIronTubeActive(bool active, bool reloadScene);

    // Raised every race frame with the player's path node; the tutorial follows it.
    static Event<int>& RaceProgress();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool ReadSteering(const GameSettings& settings);
    void Steer(int fingerId, float h, const GameSettings& settings);
    void PlayMovementSound(float delta);
    void CheckLanding();
    void CheckFinish();
    void Dress();
    void ShowCrown(bool isLeading);
    void SetTrailRendererActive(bool active);
    Routine CrownCheck();

    static inline RunLocal<bool> isIronTube{false};

    std::vector<Ref<TrailRenderer>> trailRenderers;
    int playerSkinIndex = 0;
    bool isPlayerOnTrack = false;
    bool isFinishLineReached = false;
    float startX = 0;           // the steering anchor
    float lastSteeringDelta = 0;
    float audioTime = 0;        // seconds until the movement sound may play again
    int lastInputTouchId = -1;  // finger seen last frame; -1 after a frame without a press
    float keyFingerX = 0;       // where the keys' virtual finger is on the steering plane
    RoutineHandle crownCheck;
};
