// publishing/services/PublishingTexts.h — the texts the services' cards and dialogs, the
// no-connection message and the splash show. "{0}" in a text stands for a number.
#pragma once

#include <string>

struct PublishingTexts {
    std::string splashTitle;
    std::string cardClosesIn;    // "{0}": seconds left
    std::string cardRewardIn;    // "{0}": seconds left
    std::string cardRewardHint;
    std::string rateTitle;
    std::string rateText;
    std::string rateLater;
    std::string rateThanksTitle;
    std::string rateThanksText;
    std::string privacyTitle;
    std::string privacyText;
    std::string privacyOn;
    std::string privacyOff;
    std::string leaderboardTitle;
    std::string leaderboardText;
    std::string done;
    std::string noInternetTitle;
    std::string noInternetText;
    std::string ok;

    // Visits every text with its name, in order, so reading cannot miss one.
    template <class Texts, class Visit>
    static void ForEach(Texts& t, Visit&& visit) {
        visit("splashTitle", t.splashTitle);
        visit("cardClosesIn", t.cardClosesIn);
        visit("cardRewardIn", t.cardRewardIn);
        visit("cardRewardHint", t.cardRewardHint);
        visit("rateTitle", t.rateTitle);
        visit("rateText", t.rateText);
        visit("rateLater", t.rateLater);
        visit("rateThanksTitle", t.rateThanksTitle);
        visit("rateThanksText", t.rateThanksText);
        visit("privacyTitle", t.privacyTitle);
        visit("privacyText", t.privacyText);
        visit("privacyOn", t.privacyOn);
        visit("privacyOff", t.privacyOff);
        visit("leaderboardTitle", t.leaderboardTitle);
        visit("leaderboardText", t.leaderboardText);
        visit("done", t.done);
        visit("noInternetTitle", t.noInternetTitle);
        visit("noInternetText", t.noInternetText);
        visit("ok", t.ok);
    }

    // The text with "{0}" replaced by the number.
    static std::string WithNumber(const std::string& text, int number);
};
