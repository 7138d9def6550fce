// publishing/services/ServiceOverlay.cpp — opening, counting down and closing the overlay.
#include "publishing/services/ServiceOverlay.h"

#include "save/SaveController.h"

// Keeps a single slot for whatever is shown over the game. OpenCard and OpenDialog fill it only
// while it is free; Tick and Close both end in Finish, which empties it and then tells the handler
// how it ended.
ServiceOverlay::ServiceOverlay(std::vector<PromoCard> promoCards) : cards(std::move(promoCards)) {}

bool ServiceOverlay::IsCard() const {
    return kind == OverlayKind::PlacementCard || kind == OverlayKind::RewardedCard || kind == OverlayKind::BannerCard;
}

bool ServiceOverlay::OpenCard(OverlayKind cardKind, std::string cardPlacement, float seconds, ClosedHandler handler) {
    if (IsOpen() || !SaveController::GetAdsEnabled()) return false;
    kind = cardKind;
    placement = std::move(cardPlacement);
    secondsLeft = seconds;
    isTimed = true;
    onClosed = std::move(handler);
    shownCard = nextCard;
    // With three cards the turn goes 0, 1, 2, 0, whatever kind of card was asked for. The test
    // avoids a remainder by zero.
    if (!cards.empty()) nextCard = (nextCard + 1) % cards.size();
    return true;
}

bool ServiceOverlay::OpenDialog(OverlayKind dialogKind, ClosedHandler handler, float seconds) {
    if (IsOpen()) return false;
    kind = dialogKind;
    placement.clear();
    secondsLeft = seconds;
    // A dialog given 0 seconds has no countdown, so it stays until Close.
    isTimed = seconds > 0;
    onClosed = std::move(handler);
    return true;
}

void ServiceOverlay::Tick(float seconds) {
    if (!isTimed) return;
    secondsLeft -= seconds;
    if (secondsLeft <= 0) Finish(true);
}

void ServiceOverlay::Close() {
    if (IsOpen()) Finish(false);
}

const PromoCard& ServiceOverlay::Card() const {
    static const PromoCard blank;
    if (cards.empty()) return blank;
    // nextCard has already moved on while a card is open, so the open one is found through
    // shownCard.
    return cards[IsCard() ? shownCard : nextCard];
}

// The overlay is cleared before the handler runs, so the handler may open the next one.
void ServiceOverlay::Finish(bool watchedToEnd) {
    ClosedHandler handler = std::move(onClosed);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    onClosed = {};
    kind = OverlayKind::None;
    placement.clear();
    secondsLeft = 0;
    isTimed = false;
    if (handler) handler(watchedToEnd);
}
