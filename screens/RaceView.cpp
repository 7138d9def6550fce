// screens/RaceView.cpp — the race points counter.
#include "screens/RaceView.h"

#include "engine/ui/Text.h"
#include "screens/ScoreSource.h"
#include "screens/ScreenServices.h"
#include "screens/WidgetAnimator.h"

#include <string>

void RaceView::OnEnable() { StartPeriodicRefresh(updateViewDelay); }

void RaceView::UpdateView() {
    ScoreSource* score = ScreenServices::GetScore();
    if (!score || !pointsText) return;
    const std::string points = std::to_string(score->CurrentRacePoints());
    if (points == pointsText->GetText()) return;
    pointsText->SetText(points);
    if (pointsAnimator) pointsAnimator->SetTrigger("Pop");
}
