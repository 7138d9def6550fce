// progression/ScoreSource.h — what the screens read from scoring, the payments they ask of it
// (the race points, the shop's trophies), the trophy balance the tasks screen counts up and the
// iron-tube offer's rule. The score controller implements it;
// tests drive the screens with a stand-in of their own.
#pragma once

#include "progression/CollectType.h"

class ScoreSource {
public:
    virtual ~ScoreSource() = default;

    // The stand-in when one is set, else the loaded score controller; null without either.
    static ScoreSource* Current();
    // Drives the screens with `source` instead of the score controller; null ends it.
    static void SetStandIn(ScoreSource* source) { standIn = source; }

    virtual int TotalPoints() const = 0;
    virtual int TotalTrackLevel() const = 0;
    virtual int TotalRaceAmount() const = 0;
    // The player's place, 1 = first; the final one once the race is over.
    virtual int CurrentRacePosition() const = 0;
    // The race's points; after the finish, already multiplied by the place.
    virtual int CurrentRacePoints() const = 0;
    // The race's points before the place multiplier.
    virtual int NonMultipliedRacePoints() const = 0;
    virtual bool IsRaceOver() const = 0;
    // The track level before the last raise, and the highest level there is.
    virtual int PreviousTotalTrackLevel() const = 0;
    virtual int TotalTrackLevelMax() const = 0;
    // The points multiplier of a 1-based place (1 outside the podium).
    virtual int GetMultiplierForPosition(int position) const = 0;
    // Pays the race points into the total: once for Collect, twice for Double.
    virtual void CollectRacePoints(CollectType collectType) = 0;

    // The trophy balance, and the share of it the tasks completed in this race paid.
    virtual int TotalTrophies() const = 0;
    virtual int CurrentRaceTrophies() const = 0;
    // Adds to the stored trophy balance; the race's share becomes `trophies` (0: shown).
    virtual void UpdateTrophies(int trophies) = 0;
    // Takes trophies from the stored balance (the shop's purchases); it stays at least 0.
    virtual void RemoveTotalTrophies(int trophies) = 0;
    // The reward skin was given at this finish.
    virtual bool JustUnlockedDailySkin() const = 0;
    // The iron-tube offer is due after a run of lost races; showing it starts the count afresh.
    virtual bool CanShowIronTubePromotion() const = 0;
    virtual void DidShowIronTubePromotion() = 0;

private:
    static inline ScoreSource* standIn = nullptr;
};
