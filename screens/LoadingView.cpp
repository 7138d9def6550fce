// screens/LoadingView.cpp — the load bar.
#include "screens/LoadingView.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "screens/ScreenServices.h"

void LoadingView::OnEnable() {
    if (progressFill) progressFill->SetFillAmount(0);
}

void LoadingView::Update() {
    if (!progressFill || !ScreenServices::TrackLoadProgress) return;
    const float target = Mathf::Clamp01(ScreenServices::TrackLoadProgress());
    const float current = progressFill->FillAmount();
    progressFill->SetFillAmount(Mathf::Lerp(current, target, fillSpeed * Time::UnscaledDeltaTime()));
}
