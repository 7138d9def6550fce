// screens/LinkAction.cpp — each link's action.
#include "screens/LinkAction.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"

// Dispatches one button press by its configured action type: the two page types go to the link
// opener, the others to the publishing wrapper, which may be absent. Control then reaches the
// click sound at the end, except when RequestMoreGames returns false.
void LinkAction::OpenLink() {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    switch (linkActionType) {
        case LinkActionType::TermsOfUse: UrlOpener::Open(termsOfUse); break;
        case LinkActionType::PrivacyPolicy: UrlOpener::Open(privacyPolicy); break;
        case LinkActionType::PrivacySettings:
            if (nimbo) nimbo->ShowPrivacySettings();
            break;
        case LinkActionType::MoreGames:
            // Returning instead of breaking is what keeps the click silent when no card was
            // requested.
            if (!RequestMoreGames()) return;
            break;
        case LinkActionType::RateUs:
            if (nimbo) nimbo->RequestRateUs(true);
            // Sent even without a wrapper, so the event marks the press and not a dialog that
            // opened.
            SendDeltaEvent::PopUp("rateUs", "rate", "rate us", "initiated");
            break;
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1);
}

// The checks run left to right and stop at the first failure, so the null test guards the later
// calls and the connection check is reached only once the services are ready.
bool LinkAction::RequestMoreGames() {
    Log::Info("Requesting MoreApps");
    NimboWrapper* nimbo = NimboWrapper::Instance();
    // The no-connection check shows its own message.
    if (!nimbo || !NimboWrapper::IsNimboReady || nimbo->NoInternetConnectionPopup() || !nimbo->IsMoreAppsReady()) {
        return false;
    }
    Log::Info("Sending MoreApps Request");
    nimbo->RequestMoreApps();
    return true;
}
