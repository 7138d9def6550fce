// progression/ScoreController.h — the player's two currencies and the race result. Counts race
// points and task progress from the player's racer body during the race; at the finish ranks
// the player, raises the track level on a podium finish, counts the race and the lost races,
// applies the place multiplier, completes tasks and pays their trophies, and switches to the
// results after a short delay. The results screen pays the race points once, or doubled.
#pragma once

#include "audio/AudioTypes.h"
#include "engine/app/RunLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "flow/ControllerBehaviour.h"
#include "progression/ScoreSettings.h"
#include "progression/ScoreSource.h"
#include "racers/PointType.h"
#include "racers/TrophyType.h"

#include <map>

class GameEventArg;
class IPlayerPositionView;
class IRaceProgressView;
class IStartView;
struct SessionState;

class ScoreController : public ControllerBehaviour<ScoreController>, public ScoreSource {
public:
    // The authored tuning; set before the controller wakes.
    void Configure(const ScoreSettings& value) { settings = value; }
    const ScoreSettings& Settings() const { return settings; }

    // Scene references; each may be missing (tests, a scene without screens).
    Ref<IRaceProgressView> raceProgressView;
    Ref<IPlayerPositionView> playerPositionView;
    Ref<IStartView> startView;
    SessionState* sessionState = nullptr;
    GameEventArg* levelCompleted = nullptr;
    GameEventArg* levelFailed = nullptr;

    // ---- what the screens read (ScoreSource) ----
    int TotalPoints() const override { return totalPoints; }
    int TotalTrackLevel() const override { return totalTrackLevel; }
    int TotalRaceAmount() const override { return totalRaceAmount; }
    int CurrentRacePosition() const override { return currentRacePosition; }
    int CurrentRacePoints() const override { return currentRacePoints; }
    int NonMultipliedRacePoints() const override { return nonMultipliedRacePoints; }
    bool IsRaceOver() const override { return isRaceOver; }
    int PreviousTotalTrackLevel() const override { return previousTotalTrackLevel; }
    int TotalTrackLevelMax() const override { return settings.totalTrackLevelMax; }
    // 1st, 2nd and 3rd: the three multipliers; any other place: 1.
    int GetMultiplierForPosition(int position) const override;
    // Pays the race points once, after the finish: doubled for Double. A second call, or one
    // before the finish, pays nothing and is logged.
    void CollectRacePoints(CollectType collectType) override;

    int TotalDifficultyLevel() const { return totalDifficultyLevel; }
    int TotalTrophies() const override { return totalTrophies; }
    // Trophies of the tasks completed in this race (or of the last saved completion).
    int CurrentRaceTrophies() const override { return currentRaceTrophies; }
    // The reward skin was given at this finish.
    bool JustUnlockedDailySkin() const override { return justUnlockedDailySkin; }
    bool IsRacePointsEnabled() const { return isRacePointsEnabled; }
    float PointsMultiplier() const { return pointsMultiplier; }
    bool HasCollectedRacePoints() const { return hasCollectedRacePoints; }
    // The level before the last raise was already the highest.
    bool IsTotalTrackLevelMax() const { return previousTotalTrackLevel >= settings.totalTrackLevelMax; }
    // The race points as they would be paid.
    int GetRacePoints(CollectType collectType) const;

    // Race set-up: counting stops, the race's values are cleared, the place is last.
    void Initialize() override;
    // Race start: counting starts.
    void Enable() override;
    // Results: counting stops and the place is hidden.
    void Disable() override;

    // The points upgrade, at race start; never below 1.
    void SetPointsMultiplier(float multiplier);
    // One race moment of the player's: its points times the points multiplier, halves to even.
    void AddRacePoints(PointType pointType);
    // One event's progress to the current tasks of that type, during the race only.
    void AddRaceTrophies(TrophyType trophyType);
    // The same without the race check (the places at the finish).
    void TryIncrementProgress(TrophyType trophyType);
    // The player reached the finish; runs once per race.
    void SetRaceOver();

    // Grants from the developer tools: added to the stored balances at once (a race's own points
    // are paid only by CollectRacePoints), and the start menu shows them.
    void AddTotalPoints(int points);
    void AddTotalTrophies(int trophies);
    // Balance changes, ignored while the race counts: at least 0 stays.
    void RemoveTotalPoints(int points);
    void RemoveTotalTrophies(int trophies) override;
    bool IsEnoughTotalPoints(int points) const { return totalPoints >= points; }
    bool IsEnoughTotalTrophies(int trophies) const { return totalTrophies >= trophies; }
    // Adds to the stored trophy balance; CurrentRaceTrophies becomes `trophies`.
    void UpdateTrophies(int trophies) override;

    // The iron-tube offer after a run of lost races (with ads on).
    bool CanShowIronTubePromotion() const override;
    void DidShowIronTubePromotion() override { lostRaceAmount = 0; }
    void ShowRacePosition(bool isVisible);

    // Counters for the run (not stored): races finished outside the podium since the last
    // podium or offer, and races finished in this run (the rate-us prompt zeroes it).
    static int LostRaceAmount() { return lostRaceAmount; }
    static int CurrentRaceAmount() { return currentRaceAmount; }
    static void ZeroCurrentRaceAmount() { currentRaceAmount = 0; }
    // Both counters back to a fresh run.
    static void ResetRunCounters() { lostRaceAmount = currentRaceAmount = 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int DifficultyFor(int trackLevel) const;
    bool IsPlayerAtFinishLine() const;
    bool IsFtue() const;
    void RankAtFinish();
    void RaiseTrackLevel();
    void RaiseRaceAmount();
    void AddPositionTrophies();
    void CountLostRace();
    void ApplyPositionMultiplier();
    bool CompleteTasks();
    void UnlockDailySkinIfEarned(bool allTasksCompleted);
    static void PlaySound(SoundType soundType);
    Routine SwitchToScore(float delay);

    ScoreSettings settings;
    std::map<PointType, int> pointsDictionary;
    std::map<TrophyType, int> trophiesDictionary;
    EventSubscription pointSubscription;
    EventSubscription trophySubscription;

    int totalTrackLevel = 1;
    int totalRaceAmount = 0;
    int totalDifficultyLevel = 1;
    int totalPoints = 0;
    int totalTrophies = 0;
    int currentRacePosition = 1;
    int currentRacePoints = 0;
    int currentRaceTrophies = 0;
    int nonMultipliedRacePoints = 0;
    int previousTotalTrackLevel = 1;
    float pointsMultiplier = 1;
    bool isRaceOver = false;
    bool isRacePointsEnabled = false;
    bool justUnlockedDailySkin = false;
    bool hasCollectedRacePoints = false;

    static inline RunLocal<int> lostRaceAmount{0};
    static inline RunLocal<int> currentRaceAmount{0};
};
