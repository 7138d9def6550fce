// screens/LoadingView.cpp — the load bar.
#include "screens/LoadingView.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "flow/GameFlow.h"

// Empties the bar on each enable, then moves it every frame toward the load percentage asked of
// GameFlow; with no answer the bar holds its position.
void LoadingView::OnEnable() {
    if (progressFill) progressFill->SetFillAmount(0);
}

void LoadingView::Update() {
    const std::optional<int> percent = GameFlow::Ask(FlowQuery::TrackLoadPercent);
    if (!progressFill || !percent) return;
    const float target = Mathf::Clamp01(static_cast<float>(*percent) / 100);
    const float current = progressFill->FillAmount();
    // Each step covers a share of the remaining gap: at speed 6 and a 0.02 s frame that is 12%, so
    // a bar at 0 with a target of 0.5 moves to 0.06.
    progressFill->SetFillAmount(Mathf::Lerp(current, target, fillSpeed * Time::UnscaledDeltaTime()));
}
