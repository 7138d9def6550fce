// publishing/services/ServiceOverlay.h — the one thing the local services show over the game at
// a time: a promotional card with its countdown and close button, or a dialog. The interface
// draws what is open and forwards the close button here; the services open and watch it.
#pragma once

#include "publishing/services/OverlayKind.h"
#include "publishing/services/PromoCard.h"

#include <functional>
#include <string>
#include <vector>

class ServiceOverlay {
public:
    // Told how the overlay ended: true when a card's countdown ran out (watched to the end),
    // false when it was closed before.
    using ClosedHandler = std::function<void(bool watchedToEnd)>;

    // `cards` are shown in turn; an empty list shows a blank card.
    explicit ServiceOverlay(std::vector<PromoCard> cards);

    bool IsOpen() const { return kind != OverlayKind::None; }
    OverlayKind Kind() const { return kind; }
    bool IsCard() const;

    // Opens the next promotional card for `seconds`; false (nothing opens) when advertising is
    // switched off in the player's settings or something is open already.
    bool OpenCard(OverlayKind cardKind, std::string placement, float seconds, ClosedHandler onClosed);
    // Opens a dialog; false when something is open already. A dialog given `seconds` closes by
    // itself once they have passed.
    bool OpenDialog(OverlayKind dialogKind, ClosedHandler onClosed = {}, float seconds = 0);

    // Counts an open card, or a dialog that closes by itself, down by `seconds` (real time); at
    // zero it closes, a card as watched.
    void Tick(float seconds);
    // The close button, or the back key: the overlay closes, a card as not watched.
    void Close();

    // The card showing, or the one that shows next when no card is open.
    const PromoCard& Card() const;
    float SecondsLeft() const { return secondsLeft; }
    // The placement an open placement card belongs to; empty otherwise.
    const std::string& Placement() const { return placement; }

private:
    void Finish(bool watchedToEnd);

    std::vector<PromoCard> cards;
    std::size_t nextCard = 0;
    std::size_t shownCard = 0;
    OverlayKind kind = OverlayKind::None;
    std::string placement;
    float secondsLeft = 0;
    bool isTimed = false;
    ClosedHandler onClosed;
};
