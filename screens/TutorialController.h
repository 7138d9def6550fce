// screens/TutorialController.h — decides when first-time players see each hint: the steering
// hint at the start of every race until the player has come a short way down the slide, then
// a tip (finish first, in the first races; later a nudge toward upgrades for a player who keeps
// skipping them), and, once, the upgrade tutorial on the start menu: a pointer at the boost
// upgrade whose purchase passes the tutorial for good. It also sends the tutorial's analytics
// steps. The game flow calls it on entry to Start and Race; it follows the player's progress
// through player control's per-frame event.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"

#include <string>

class TipTutorialView;
class TutorialView;
class UpgradeTutorialView;
struct TutorialSettings;

class TutorialController : public ControllerBehaviour<TutorialController> {
public:
    // Scene data: the steering hint, the tip banner and the upgrade pointer.
    Ref<TutorialView> movementTutorialView;
    Ref<TipTutorialView> tipTutorialView;
    Ref<UpgradeTutorialView> upgradeTutorialView;

    // Copies the authored values; before the controller wakes.
    void Configure(const TutorialSettings& settings);

    bool IsMovementTutorialPassed() const { return isMovementTutorialPassed; }
    bool IsTipTutorialPassed() const { return isTipTutorialPassed; }
    bool IsUpgradeTutorialPassed() const { return isUpgradeTutorialPassed; }
    // The upgrade tutorial shows or is about to: the upgrade views hold back their pulse, their
    // reminder and the advertisement offer meanwhile.
    bool WillShowUpgradeTutorial() const { return willShowUpgradeTutorial; }

    // The slide's entrance node on the loaded track (55 on tracks 1 and 3, 45 elsewhere); the
    // authored node when no track controller is loaded.
    int MovementTutorialFinishNodeIndex() const;
    int TipTutorialFinishNodeIndex() const { return tipTutorialFinishNodeIndex; }
    int UpgradeTutorialUpgradeIndex() const { return upgradeTutorialUpgradeIndex; }

    // Entry to Race: shows the steering hint, unless the race interface is off.
    void EnableMovementTutorial();
    void SetMovementTutorialPassed();
    // Right after the steering hint: the first-place advice in the first races, the upgrade
    // nudge later for a player who skipped upgrades, else nothing; "UpgradeTextShown" says which.
    void EnableTipTutorial();
    void SetTipTutorialPassed();
    // Not passed, enough races finished and enough points for the tutorial's upgrade.
    bool CanShowUpgradeTutorial() const;
    // Entry to Start: the race's hints go, and the upgrade pointer shows when it can.
    void EnableUpgradeTutorial();
    // The tutorial's purchase is done: passed for good, stored and saved at once.
    void SetUpgradeTutorialPassed();
    // Analytics, after a race starts and after one ends either way.
    void MissionStartedTutorialScheme();
    void MissionCompletedTutorialScheme();
    // The player's path node in this race frame: the steering hint ends, then the tip.
    void FollowPlayerProgress(int nodeIndex);

    // Scoring, when the race interface is off: the steering hint and the pointer go, and no
    // hint shows for the rest of the race.
    void Disable() override;
    // Not part of the tutorial; each throws NotImplementedError.
    void Initialize() override;
    void Enable() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int FinishedRaces() const;
    int TotalPoints() const;

    int movementTutorialFinishNodeIndex = 55;
    int tipTutorialFinishNodeIndex = 110;
    int tipTutorialRaceAmount = 3;
    int upgradeTutorialRaceRequirement = 1;
    int upgradeTutorialUpgradeIndex = 1;
    std::string upgradeTipText = "UpgradeTip";  // the text table's key of the upgrade nudge

    bool isMovementTutorialPassed = false;
    bool isTipTutorialPassed = false;
    bool isUpgradeTutorialPassed = false;
    bool willShowUpgradeTutorial = false;
    bool isRaceInterfaceOff = false;  // until the next start menu
    EventSubscription progressSubscription;
};
