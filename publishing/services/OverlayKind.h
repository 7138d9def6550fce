// publishing/services/OverlayKind.h — what the local services show over the game: a full-screen
// card (for a placement, a rewarded advertisement or an opened banner) or one of their dialogs
// (the rate dialog and its thanks, privacy settings, the leaderboard).
#pragma once

enum class OverlayKind { None, PlacementCard, RewardedCard, BannerCard, RateUsDialog, RateUsThanks, PrivacyDialog, LeaderboardDialog };
