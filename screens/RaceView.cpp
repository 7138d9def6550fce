// screens/RaceView.cpp — the race points counter.
#include "screens/RaceView.h"

#include "engine/ui/Text.h"
#include "progression/ScoreSource.h"
#include "progression/ScoreSource.h"
#include "screens/WidgetAnimator.h"

#include <string>

// Shows the current race points and triggers a pop when their text changes.
void RaceView::OnEnable() { StartPeriodicRefresh(updateViewDelay); }

void RaceView::UpdateView() {
    ScoreSource* score = ScoreSource::Current();
    if (!score || !pointsText) return;
    const std::string points = std::to_string(score->CurrentRacePoints());
    // The text on display serves as the last known value, so an unchanged refresh neither redraws
    // nor pops.
    if (points == pointsText->GetText()) return;
    pointsText->SetText(points);
    if (pointsAnimator) pointsAnimator->SetTrigger("Pop");
}
