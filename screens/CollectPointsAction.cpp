// screens/CollectPointsAction.cpp — collect, or double through a rewarded advertisement.
#include "screens/CollectPointsAction.h"

#include "engine/core/GameObject.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"
#include "save/SaveController.h"
#include "screens/ScoreDoubleView.h"

// Settles the race points through the popup's view, either as they are or doubled by a rewarded
// advertisement. Collect picks the route, the view does the paying, and each payout is reported
// with a result naming that route. The view's pressed flag locks out further presses on any action
// under the same view.
void CollectPointsAction::OnEnable() { scoreDoubleView = GetComponentInParent<ScoreDoubleView>(); }

void CollectPointsAction::Report(const std::string& result) {
    SendDeltaEvent::PopUp("postLevel", result, "earned points popup", "initiated");
}

void CollectPointsAction::Pay(CollectType type, const std::string& result) {
    if (!scoreDoubleView) return;
    scoreDoubleView->CollectPoints(type);
    Report(result);
}

void CollectPointsAction::Collect() {
    if (!scoreDoubleView) scoreDoubleView = GetComponentInParent<ScoreDoubleView>();
    ScoreDoubleView* view = scoreDoubleView.Get();
    if (!view || view->IsAnyCollectButtonPressed) return;
    if (view->IsBackButtonPressed) {
        Pay(collectType, "collect_backButton");
    } else if (collectType == CollectType::Double && SaveController::GetAdsEnabled()) {
        NimboWrapper* nimbo = NimboWrapper::Instance();
        // With no services or no connection the press pays the single points at once.
        if (!nimbo || nimbo->NoInternetConnectionPopup()) {
            collectType = CollectType::Collect;
            Pay(CollectType::Collect, "collect_tryToDouble");
        } else {
            Promise promise = nimbo->ShowRV();
            // Set while the advertisement is still pending, so a second press can neither start
            // another nor collect beside it.
            view->SetCollectButtonPressed();
            // The popup may be gone when the answer arrives; the Ref lets the callback notice and
            // do nothing.
            Ref<CollectPointsAction> self = this;
            promise.Done([self](bool rewarded) {
                if (!self || !self->scoreDoubleView) return;
                if (rewarded) {
                    self->scoreDoubleView->OnDoublePoints();
                    Report("double");
                } else {
                    self->collectType = CollectType::Collect;
                    self->Pay(CollectType::Collect, "collect_tryToDouble");
                }
            });
            return;
        }
    } else {
        Pay(collectType, "collect");
    }
    view->SetCollectButtonPressed();
}
