// screens/RateUsHud.h — the button handlers of the rate-us panel: rate now through the
// publishing services, never again (the services' own flag), or later. It notes when the panel
// was offered and where the prompt came from.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

class RateUsHud : public Component {
public:
    static constexpr std::string_view RateUsOfferedTimeKey = "RateUsOfferedTime";

    // Where the open prompt came from ("levelCompleted", "settingsMenu"); empty once the panel
    // has been answered.
    static inline RunLocal<std::string> FromLocation{std::string()};

    void RateButtonClicked();
    void NeverButtonClicked();
    // Closing is the panel's own wiring; these only clear the origin.
    void LaterButtonClicked() { Close(); }
    void CloseButtonClicked() { Close(); }
    void BakcButtonClicked() { Close(); }
    void Close();
    // True (and the origin cleared) while the panel is shown.
    bool ProcessBackButton();
    void SetRateUsOrigin(bool fromButton) { isFromButton = fromButton; }
    bool IsFromButton() const { return isFromButton; }

protected:
    void Start() override;

private:
    bool isFromButton = false;
};
