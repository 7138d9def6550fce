// screens/LinkActionType.h — what a link button on the settings popup opens.
#pragma once

enum class LinkActionType { TermsOfUse = 0, PrivacyPolicy = 1, PrivacySettings = 2, MoreGames = 3, RateUs = 4 };
