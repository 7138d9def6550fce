// racers/CharacterControllerRaceSource.h — the race screens' view of the racers (HUD place and
// progress bar, results order) read from the roster and the loaded slide at call time.
#pragma once

#include "racers/RaceSource.h"

class CharacterControllerRaceSource final : public RaceSource {
public:
    // The one instance the screens are bound to.
    static CharacterControllerRaceSource& Shared();

    // 1 without a roster.
    int GetPlayerRacePosition() const override;
    // The player's path node; 0 without a registered player.
    int PlayerNodeIndex() const override;
    // Nodes of the loaded track's slide; 0 before a track is loaded.
    int SlideNodeCount() const override;
    // Each live racer's distance down the slide over the slide's length, in registration order.
    void GetRacerProgress(std::vector<RacerProgress>& out) const override;
    // The saved finishing order with the opponents' nicknames; empty before the first finish.
    std::vector<RacerStanding> MovementsInSavedOrder() const override;
};
