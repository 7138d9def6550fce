// screens/RaceProgressView.cpp — the place, the level and the bar.
#include "screens/RaceProgressView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "progression/ScoreSource.h"
#include "progression/ScoreSource.h"
#include "racers/RaceSource.h"
#include "screens/FormatUtility.h"
#include "screens/WidgetAnimator.h"

namespace {

// UpdateView writes the player's place and fires an animation trigger when it differs from
// lastRacePosition, while Update moves the fill and the markers during the race. Enabling takes
// the score's place as the baseline before the first comparison and then starts the periodic
// refresh. Absent sources and widgets are skipped.
bool IsInState(GameState state) {
    GameController* game = GameController::Instance();
    return game && game->GameState() == state;
}

// Puts a marker at a share of its parent's width, keeping its height.
void PlaceAlong(RectTransform& marker, float share) {
    const float x = Mathf::Clamp01(share);
    // Equal anchors pin the marker to one point instead of stretching it: 0.25 is a quarter of the
    // way along, and 1.2 is clamped to the end.
    marker.SetAnchors(Vector2(x, 0.5f), Vector2(x, 0.5f));
    marker.SetAnchoredPosition(Vector2::Zero());
}

}  // namespace

void RaceProgressView::OnEnable() {
    if (!isInitialized) {
        if (ScoreSource* score = ScoreSource::Current()) {
            // Set before UpdateView compares against it, or the starting place could animate as a
            // change from an old value.
            lastRacePosition = score->CurrentRacePosition();
            if (trackNumber) trackNumber->SetText(std::to_string(score->TotalTrackLevel()));
        }
        UpdateView();
        isInitialized = true;
    }
    StartPeriodicRefresh(updateViewDelay);
}

void RaceProgressView::OnDisable() {
    // Makes the next enable read the baseline and the track level again.
    isInitialized = false;
    StopPeriodicRefresh();
}

void RaceProgressView::ShowRacePosition(bool isVisible) {
    if (positionText) positionText->GetGameObject().SetActive(isVisible);
}

void RaceProgressView::UpdateView() {
    if (IsInState(GameState::Score)) return;
    ScoreSource* score = ScoreSource::Current();
    if (!score) return;
    RaceSource* race = RaceSource::Current();
    // The live place comes from the race while it runs; once it is over, or with no race, the
    // score's place is used.
    const int place = score->IsRaceOver() || !race ? score->CurrentRacePosition() : race->GetPlayerRacePosition();
    if (positionText) positionText->SetText(FormatUtility::Ordinal(place, false));
    if (place == lastRacePosition) return;
    if (positionAnimator) {
        positionAnimator->ResetTrigger(increaseAnimatorTrigger);
        positionAnimator->ResetTrigger(decreaseAnimatorTrigger);
        // A smaller number is a better place: going from 4 to 3 fires the increase trigger.
        positionAnimator->SetTrigger(place < lastRacePosition ? increaseAnimatorTrigger : decreaseAnimatorTrigger);
    }
    lastRacePosition = place;
}

void RaceProgressView::Update() {
    // The bar and its markers follow the field for the eye alone.
    if (!IsInState(GameState::Race) || !Application::IsPresenting()) return;
    RaceSource* race = RaceSource::Current();
    if (!race) return;
    const int nodes = race->SlideNodeCount();
    // Node 30 of 120 fills 0.25; without the casts whole-number division would give 0.
    if (progressFill && nodes > 0) progressFill->SetFillAmount(float(race->PlayerNodeIndex()) / float(nodes));
    UpdateMarkers(*race);
}

void RaceProgressView::UpdateMarkers(const RaceSource& race) {
    race.GetRacerProgress(progress);
    size_t next = 0;
    for (const RacerProgress& racer : progress) {
        if (racer.isPlayer) {
            if (playerMarker) PlaceAlong(*playerMarker, racer.progress);
        } else if (next < opponentMarkers.size()) {
            if (RectTransform* marker = opponentMarkers[next].Get()) {
                marker->GetGameObject().SetActive(true);
                PlaceAlong(*marker, racer.progress);
            }
            // An empty slot is used up too, and opponents beyond the pool get no marker.
            ++next;
        }
    }
    // With five markers and three opponents, slots 3 and 4 are hidden here.
    for (; next < opponentMarkers.size(); ++next) {
        if (opponentMarkers[next]) opponentMarkers[next]->GetGameObject().SetActive(false);
    }
}
