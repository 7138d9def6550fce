// racers/CharacterControllerRaceSource.cpp — answering the screens from the roster.
#include "racers/CharacterControllerRaceSource.h"

#include "engine/math/Mathf.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"

namespace {

// Folds a missing controller, track or slide into one null for the callers to test. Nothing is
// cached, so a newly loaded track is picked up on the next call.
const Slide* LoadedSlide() {
    const TrackController* tracks = TrackController::Instance();
    const Track* track = tracks ? tracks->Track() : nullptr;
    return track ? track->Slide() : nullptr;
}

// Goes by the Character's flag, not by player control as CharacterController::Player does. A racer
// without a Character counts as an opponent.
bool IsPlayer(const CharacterController::Racer& racer) { return racer.character && racer.character->IsPlayer(); }

}  // namespace

CharacterControllerRaceSource& CharacterControllerRaceSource::Shared() {
    // Built on the first call and kept until the program ends, so pointers handed out by Current
    // outlast a scene.
    static CharacterControllerRaceSource source;
    return source;
}

int CharacterControllerRaceSource::GetPlayerRacePosition() const {
    const CharacterController* roster = CharacterController::Instance();
    return roster ? roster->GetPlayerRacePosition() : 1;
}

int CharacterControllerRaceSource::PlayerNodeIndex() const {
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return 0;
    for (const CharacterController::Racer& racer : roster->Racers()) {
        // A player whose movement is gone is passed over, which leads to the 0 below.
        if (racer.movement && IsPlayer(racer)) return racer.movement->CurrentNodeIndex();
    }
    return 0;
}

int CharacterControllerRaceSource::SlideNodeCount() const {
    const Slide* slide = LoadedSlide();
    return slide && slide->Nodes() ? static_cast<int>(slide->Nodes()->size()) : 0;
}

void CharacterControllerRaceSource::GetRacerProgress(std::vector<RacerProgress>& out) const {
    // Cleared before the checks, so a reused buffer never shows the previous frame's racers when
    // the roster or slide is absent.
    out.clear();
    const CharacterController* roster = CharacterController::Instance();
    const Slide* slide = LoadedSlide();
    if (!roster || !slide || !slide->NodeDistances() || slide->NodeDistances()->empty()) return;
    const float length = slide->NodeDistances()->back();
    for (const CharacterController::Racer& racer : roster->Racers()) {
        if (!racer.movement) continue;
        // The last node distance serves as the full length: 150 of 600 gives 0.25, and 650 is held
        // at 1. A zero length yields 0 instead of a division by zero.
        const float progress = length > 0 ? Mathf::Clamp01(racer.movement->DistanceCovered() / length) : 0;
        out.push_back({progress, IsPlayer(racer)});
    }
}

std::vector<RacerStanding> CharacterControllerRaceSource::MovementsInSavedOrder() const {
    std::vector<RacerStanding> standings;
    const CharacterController* roster = CharacterController::Instance();
    if (!roster) return standings;
    for (const Ref<Movement>& movement : roster->MovementsInSavedOrder()) {
        // A racer may vanish after the order was saved; those behind it then move up in the list.
        if (!movement) continue;
        const Character* character = movement->GetComponent<Character>();
        const bool isPlayer = character && character->IsPlayer();
        // The player gets an empty name, but so does a racer without a Character, so readers must
        // tell the player by the flag.
        standings.push_back({isPlayer || !character ? std::string() : character->NickName(), isPlayer});
    }
    return standings;
}

RaceSource* RaceSource::Current() {
    // A set `standIn` wins even when a roster exists. With neither, callers receive null.
    if (standIn) return standIn;
    return CharacterController::Instance() ? &CharacterControllerRaceSource::Shared() : nullptr;
}
