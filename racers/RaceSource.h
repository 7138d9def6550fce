// racers/RaceSource.h — what the race screens read from the racers: the live order, how far
// down the slide everyone is, and the finishing order. The roster and player control
// implement it; tests drive the screens with a stand-in of their own.
#pragma once

#include <string>
#include <vector>

// One racer of the finishing order.
struct RacerStanding {
    std::string nickName;  // empty for the player
    bool isPlayer = false;
};

// One racer's place along the slide, 0 (start) to 1 (the last node).
struct RacerProgress {
    float progress = 0;
    bool isPlayer = false;
};

class RaceSource {
public:
    virtual ~RaceSource() = default;

    // The stand-in when one is set, else the roster's view while a roster is loaded; null
    // without either.
    static RaceSource* Current();
    // Drives the screens with `source` instead of the roster; null ends it.
    static void SetStandIn(RaceSource* source) { standIn = source; }

    // The player's live place, 1 = first.
    virtual int GetPlayerRacePosition() const = 0;
    // The player's current path node and the number of nodes of the loaded slide.
    virtual int PlayerNodeIndex() const = 0;
    virtual int SlideNodeCount() const = 0;
    // Every racer's progress, for the markers on the progress bar. Fills `out` (cleared
    // first) so that the per-frame call allocates nothing once it has grown.
    virtual void GetRacerProgress(std::vector<RacerProgress>& out) const = 0;
    // All racers in the order they finished (the saved order), first place first.
    virtual std::vector<RacerStanding> MovementsInSavedOrder() const = 0;

private:
    static inline RaceSource* standIn = nullptr;
};
