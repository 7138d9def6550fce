// screens/LinkAction.h — a link button: the terms of use or the privacy policy in the player's
// browser, the services' privacy settings, their more-games card, or their rate dialog. Pages
// open through the platform's link opener; one that cannot be opened is logged and the game goes
// on.
#pragma once

#include "engine/core/Component.h"
#include "screens/LinkActionType.h"

#include <string>

class LinkAction : public Component {
public:
    LinkActionType linkActionType = LinkActionType::TermsOfUse;
    // The publisher's pages, set from the services' settings by the screen that holds the button.
    std::string termsOfUse;
    std::string privacyPolicy;
    // The publisher's apps page; no action opens it (more games shows the services' card).
    std::string moreGames;
    std::string rateUs;

    // The button's handler. Plays the click, except when more games has nothing to show.
    void OpenLink();

private:
    // False when nothing was asked for.
    bool RequestMoreGames();
};
