// scenes/wiring/RaceRecorder.h — watches the game from outside its scenes and writes down each
// complete loop: start screen, race, results, the points paid, back to the start screen. The
// headless command line prints these records; tests read them.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

struct RaceRecord {
    int race = 0;          // 1 for the first loop of the run
    int track = 0;         // the track's number, 1 ... 8
    int level = 0;         // the track level the race was run at
    int place = 0;         // the player's final place, 1 = first
    int racers = 0;        // racers on the slide
    double seconds = 0;    // game seconds from the race start to the player's finish
    int points = 0;        // points paid into the balance for this race
    int totalPoints = 0;   // the balance after paying
    int totalTrophies = 0; // the trophy balance after the results
    std::array<int, 3> upgrades{1, 1, 1};  // speed, boost and points levels after the loop
    int skin = 0;          // the skin the player rides, by its place in the catalogue
    std::vector<int> skins{0};  // the skins the player owns, in catalogue order
    int pointsSpent = 0;   // points spent since the loop before (upgrades on the start screen)
    int trophiesSpent = 0; // trophies spent since the loop before (the shop on the start screen)
    int day = 0;           // whole days on the game's clock from the recorder's start to the race

    // One JSON object on one line, and one readable line.
    std::string ToJson() const;
    std::string ToText() const;
};

class RaceRecorder {
public:
    // Days count from the clock's time now unless SetClockStart names another moment.
    RaceRecorder();
    ~RaceRecorder();
    RaceRecorder(const RaceRecorder&) = delete;
    RaceRecorder& operator=(const RaceRecorder&) = delete;

    void SetClockStart(DateTime start) { clockStart = start; }

    // Called with each record as its loop completes.
    std::function<void(const RaceRecord&)> OnRecord;

    // Looks at the game once a frame (any phase after the scripts have run).
    void Update();

    const std::vector<RaceRecord>& Records() const { return records; }
    // Game seconds since the current loop began (its race start, or the run's start before
    // the first race), for telling a stalled run from a slow one.
    double SecondsInLoop() const;

private:
    enum class Phase { BeforeRace, Racing, Finished, Results };

    void BeginRace();
    void Finish();
    void Complete();

    Phase phase = Phase::BeforeRace;
    RaceRecord current;
    double loopStart = 0;
    int balanceAtStart = 0;
    int pointsSpent = 0;  // since the last record
    int trophiesSpent = 0;
    DateTime clockStart;
    EventSubscription pointSpending;
    EventSubscription trophySpending;
    std::vector<RaceRecord> records;
};
