// screens/ScoreView.cpp — opening the results, the rows, the outcome and the podium count-up.
#include "screens/ScoreView.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ScoreSource.h"
#include "progression/ScoreSource.h"
#include "racers/RaceSource.h"
#include "racers/RaceSource.h"
#include "screens/FormatUtility.h"
#include "screens/LocalizationText.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

#include <algorithm>
#include <cstdint>

namespace {

// Fills the results screen and times its effects. Enabling lists the racers' names and finds the
// player's row, and UpdateView then writes the tip, the outcome and the leaderboard from the score
// source. The other rows' points are derived from the player's own by their distance in rows.
// Separate routines open the double-points popup, play the outcome effects and count the podium
// rows up to their multiplied scores. The names must be ready before the rows are filled, and the
// rows before the count-up reads them.
void SetLook(const Ref<Image>& image, const SpriteLook& look) {
    if (!image) return;
    image->SetSprite(look.sprite);
    image->SetColor(look.color);
}

// Black on the golden row needs no outline or shadow.
void SetBlackText(const Ref<Text>& text) {
    if (!text) return;
    text->SetColor(Color::Black());
    text->SetOutline(Color::Clear(), 0);
    text->SetShadow(Color::Clear(), Vector2::Zero());
}

}  // namespace

// Gives a row 5 % more of the player's points for each row above the player and 5 % less for each
// row below. With 100 points in row 2, row 0 gets 110 and row 4 gets 90.
int ScoreView::RowPoints(int playerPoints, int playerRow, int row) {
    // Whole-number percentages, so that 5 % steps stay exact (95 % of 100 is 95, not 94).
    const int64_t percent = 100 + 5 * int64_t(playerRow - row);
    // The 64-bit product cannot overflow for int points. The floor matters from 20 rows below the
    // player on, where the percentage reaches zero and then turns negative.
    return static_cast<int>(std::max<int64_t>(0, int64_t(playerPoints) * percent / 100));
}

void ScoreView::OnEnable() {
    characterNamesInOrder.clear();
    // Minus one means no player was found; no row then gets the player's look.
    playerRow = -1;
    if (RaceSource* race = RaceSource::Current()) {
        const std::string playerName = LocalizedText(playerNameKey);
        for (const RacerStanding& racer : race->MovementsInSavedOrder()) {
            // The list's size before the push is this racer's row, and only the first racer marked
            // as player counts.
            if (racer.isPlayer && playerRow < 0) playerRow = static_cast<int>(characterNamesInOrder.size());
            characterNamesInOrder.push_back(racer.isPlayer ? playerName : racer.nickName);
        }
    }
    if (raceProgressView) raceProgressView->Disable(false);
    // A wait left from an earlier opening would show the popup too soon.
    StopRoutine(delayedPopup);
    delayedPopup = StartRoutine(DelayedPopup());
    // Needs the names and playerRow from above, and sets the row scores that MultiplyNumbers
    // reads.
    UpdateView();
    // The count-up is started once for this view, even if it is enabled again.
    if (!isMultiplyNumbersStarted) {
        StartRoutine(MultiplyNumbers());
        isMultiplyNumbersStarted = true;
    }
}

Routine ScoreView::DelayedPopup() {
    co_await Seconds(doublePopupDelay);
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::DoublePoints);
}

void ScoreView::Update() {
    if (!Input::IsPointerDown()) return;
    ViewController* views = ViewController::Instance();
    if (!views || views->CurrentPopupViewState() == PopupViewState::DoublePoints) return;
    // A tap skips the wait; stopping the routine keeps it from opening the popup a second time.
    StopRoutine(delayedPopup);
    views->ShowPopupView(PopupViewState::DoublePoints);
}

void ScoreView::UpdateView() {
    ScoreSource* score = ScoreSource::Current();
    if (!score) return;
    if (tipText && !tipsKeys.empty()) {
        const int count = static_cast<int>(tipsKeys.size());
        // Steps through the tips by race count: with 4 tips, race 6 shows index 2. Adding count
        // before the second remainder keeps a negative total in range, so -1 gives 3.
        const int index = ((score->TotalRaceAmount() % count) + count) % count;
        tipText->SetText(LocalizedText(tipsKeys[static_cast<size_t>(index)]));
    }
    UpdateOutcome(*score);
    UpdateRows(*score);
}

void ScoreView::UpdateOutcome(const ScoreSource& score) {
    const int position = score.CurrentRacePosition();
    // A position of 0 or less is not a podium place either.
    const bool isPodium = position >= 1 && position <= 3;
    if (resultText) {
        if (!isPodium) {
            resultText->SetText(LocalizedText(finishedKey));
            resultText->SetFontSize(float(defaultFontSize));
        } else if (score.PreviousTotalTrackLevel() < score.TotalTrackLevelMax()) {
            resultText->SetText(LocalizedText(newLevelUnlockedKey));
            resultText->SetFontSize(float(defaultFontSize));
        } else {
            resultText->SetText(newLevelsComingText);
            resultText->SetFontSize(float(smallFontSize));
        }
    }
    StartRoutine(OutcomeEffects(isPodium));
}

Routine ScoreView::OutcomeEffects(bool isPodium) {
    // The particles and the sound share this delay, so they start together.
    co_await Seconds(scoreEffectDelay);
    if (isPodium) {
        for (const Ref<UIParticleSystem>& system : uiParticleSystems) {
            if (system) system->EmitContinuous();
        }
    }
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySound(isPodium ? SoundType::RaceVictory : SoundType::RaceOver, 1);
    }
}

// Returns pointers to the view's own sprites, so nothing is copied and the result is valid only as
// long as the view. Rows from the fourth down share the general golden look.
ScoreView::RowLook ScoreView::PlayerRowLook(int row) const {
    switch (row) {
        case 0: return {&FirstPlaceGoldenPlacementSprite, &FirstPlaceGoldenBackgroundSprite};
        case 1: return {&SecondPlaceGoldenPlacementSprite, &SecondPlaceGoldenBackgroundSprite};
        case 2: return {&ThirdPlaceGoldenPlacementSprite, &ThirdPlaceGoldenBackgroundSprite};
        default: return {&GoldenPlacementSprite, &GoldenBackgroundSprite};
    }
}

void ScoreView::UpdateRows(const ScoreSource& score) {
    const int playerPoints = score.NonMultipliedRacePoints();
    for (size_t i = 0; i < leaderBoardElements.size(); ++i) {
        LeaderBoardElement& row = leaderBoardElements[i];
        const bool hasRacer = i < characterNamesInOrder.size();
        // Rows without a racer are hidden: with 8 rows and 6 names, the last two go.
        if (row.Row) row.Row->SetActive(hasRacer);
        if (!hasRacer) continue;
        const int index = static_cast<int>(i);
        // Rows count from 0 and positions from 1.
        const int multiplier = score.GetMultiplierForPosition(index + 1);
        if (index == playerRow) {
            const RowLook look = PlayerRowLook(index);
            // Image 0 is the placement badge and image 1 the row's background; a row with fewer
            // images skips what it lacks.
            if (!row.BackgroundImages.empty()) SetLook(row.BackgroundImages[0], *look.placement);
            if (row.BackgroundImages.size() > 1) SetLook(row.BackgroundImages[1], *look.background);
            for (const Ref<Text>* text : {&row.NameText, &row.ScoreText, &row.PositionText}) {
                SetBlackText(*text);
            }
            row.ScoreAmount = playerPoints;
        } else {
            row.ScoreAmount = RowPoints(playerPoints, playerRow, index);
        }
        // Kept beside the plain score as the end value of the count-up; the text starts with the
        // plain one.
        row.MultipliedScoreAmount = row.ScoreAmount * multiplier;
        if (row.ScoreText) row.ScoreText->SetText(std::to_string(row.ScoreAmount));
        if (row.NameText) row.NameText->SetText(characterNamesInOrder[i]);
        if (row.PositionText) row.PositionText->SetText(FormatUtility::Ordinal(index + 1, false));
    }
}

Routine ScoreView::MultiplyNumbers() {
    co_await Seconds(leaderboardMultiplyDelay);
    float progress = 0;
    while (progress < 1) {
        progress = Mathf::Clamp01(progress + leaderboardMultiplySpeed * Time::DeltaTime());
        // At most three rows count up, fewer if rows or names run short; the rest keep their plain
        // score.
        const size_t podium = std::min<size_t>(3, std::min(leaderBoardElements.size(), characterNamesInOrder.size()));
        for (size_t i = 0; i < podium; ++i) {
            LeaderBoardElement& row = leaderBoardElements[i];
            // With 100 points and a multiplier of 3, half way shows 200; the clamped last step
            // lands on 300.
            const float value = Mathf::Lerp(float(row.ScoreAmount), float(row.MultipliedScoreAmount), progress);
            if (row.ScoreText) row.ScoreText->SetText(std::to_string(Mathf::RoundToInt(value)));
        }
        co_await NextFrame();
    }
}
