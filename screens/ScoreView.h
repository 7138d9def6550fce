// screens/ScoreView.h — the results: the outcome line, a tip, the finishing order with every
// racer's points (the podium rows count up to their multiplied points), the outcome sound
// with a burst of particles, and after a moment (or at the first tap) the double-points
// popup.
#pragma once

#include "engine/core/Ref.h"
#include "screens/LeaderBoardElement.h"
#include "screens/ViewBehaviour.h"

#include <string>
#include <vector>

class ScoreSource;
class Text;
class UIParticleSystem;

class ScoreView : public ViewBehaviour {
public:
    Ref<Text> resultText;
    Ref<Text> tipText;
    std::vector<Ref<UIParticleSystem>> uiParticleSystems;
    Ref<ViewBehaviour> raceProgressView;
    std::vector<LeaderBoardElement> leaderBoardElements;
    SpriteLook FirstPlaceGoldenBackgroundSprite, FirstPlaceGoldenPlacementSprite;
    SpriteLook SecondPlaceGoldenBackgroundSprite, SecondPlaceGoldenPlacementSprite;
    SpriteLook ThirdPlaceGoldenBackgroundSprite, ThirdPlaceGoldenPlacementSprite;
    SpriteLook GoldenBackgroundSprite, GoldenPlacementSprite;
    float scoreEffectDelay = 0.5f;
    float doublePopupDelay = 2.1f;
    float leaderboardMultiplyDelay = 0.4f;
    float leaderboardMultiplySpeed = 0.75f;
    std::vector<std::string> tipsKeys{"Tip1", "Tip2", "Tip3"};
    // Text-table keys of the outcome lines.
    static constexpr const char* finishedKey = "Finished";
    static constexpr const char* newLevelUnlockedKey = "NewLevelUnlocked";
    // The player's name in the rows.
    static constexpr const char* playerNameKey = "You";
    std::string newLevelsComingText = "Expect more levels soon!";
    int defaultFontSize = 96;
    int smallFontSize = 80;

    void UpdateView() override;
    const std::vector<std::string>& CharacterNamesInOrder() const { return characterNamesInOrder; }

    // The points shown for row `row` when the player, on row `playerRow`, has `playerPoints`:
    // 5 % more per place ahead of the player and 5 % less per place behind, truncated.
    static int RowPoints(int playerPoints, int playerRow, int row);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct RowLook {
        const SpriteLook* placement;
        const SpriteLook* background;
    };
    RowLook PlayerRowLook(int playerRow) const;
    void UpdateOutcome(const ScoreSource& score);
    void UpdateRows(const ScoreSource& score);
    Routine DelayedPopup();
    Routine OutcomeEffects(bool isPodium);
    Routine MultiplyNumbers();

    std::vector<std::string> characterNamesInOrder;
    int playerRow = -1;
    bool isMultiplyNumbersStarted = false;
    RoutineHandle delayedPopup;
};
