// screens/RateUsView.h — the game's rate-us popup over the results: rate now, later, or never
// ask again. Each way out closes it onto the double-points popup and reports the answer.
#pragma once

#include "screens/ViewBehaviour.h"

class RateUsView : public ViewBehaviour {
public:
    // The closing answers, reported as "later", "never" (which also keeps the popup from ever
    // opening again) and "back button".
    void ShowRateUsLater();
    void NeverShowRateUs();
    void BackButtonClicked();
    // The rate button: the link it carries reports the rating; this only closes.
    void CloseAfterRating();

    // Fixed content: nothing to redraw.
    void UpdateView() override {}
    // Whether the back key answers the popup now: it is open on the start menu or the results
    // and no external popup takes the press.
    static bool IsBackKeyHandled();

protected:
    void Update() override;

private:
    void Hide();
    void Close(const char* result);
};
