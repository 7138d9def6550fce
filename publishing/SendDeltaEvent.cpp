// publishing/SendDeltaEvent.cpp — the catalogue: each event's parameters in order and their sources.
#include "publishing/SendDeltaEvent.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "publishing/EventNames.h"
#include "publishing/EventParams.h"
#include "publishing/LogDNA.h"
#include "save/SaveController.h"

#include <algorithm>
#include <set>

namespace {

// A value another controller answers through the game's flow; the neutral value (with one
// warning per value) while nobody answers.
template <class T, class Query>
T Ask(Query query, const char* name, T neutral) {
    // Only the presence of an answer is tested, so an answered 0 or false is passed on without a
    // warning.
    if (auto answer = GameFlow::Ask(query)) return static_cast<T>(*answer);
    // The set lives as long as the process, so a source that is missing race after race costs one
    // log line instead of one per event.
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("SendDeltaEvent: no source for {}; sending a neutral value", name);
    return neutral;
}

int TotalTrackLevel() {
    // The running game's settings come first; the stored save is read only when there is no game
    // controller, so an event sent outside a game still gets its mission number.
    if (GameController* game = GameController::Instance()) return game->SaveSettings().TotalTrackLevel;
    return SaveController::Load().TotalTrackLevel;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again. With
    // an empty `to`, "TubeViewView" loses the match at 4, is searched again from 4 and ends as
    // "Tube". `from` must not be empty: an empty string is found at every position and the loop
    // would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// ---- events ----

void SendDeltaEvent::MissionStarted(EventData missionData) {
    // The map is a by-value parameter, and the helpers write into it through a reference, so their
    // return values can be ignored here. The order of the calls is the order in which the
    // parameters are set; keep it when adding one.
    AddSkinInfo(missionData);
    AddToolTipShown(missionData);
    AddIncrementalInfo(missionData);
    LogDNA::Send(EventNames::missionStarted, missionData);
}

// Unlike MissionFailed, this sends no userLevel. Score and bump counts are read at the moment of
// the call, so it has to run while the finished race's values are still in place.
void SendDeltaEvent::MissionCompleted(EventData missionData) {
    AddSkinInfo(missionData);
    AddUserScore(missionData);
    AddToolTipShown(missionData);
    AddIncrementalInfo(missionData);
    AddBumpedInfo(missionData);
    LogDNA::Send(EventNames::missionCompleted, missionData);
}

// The only event here that carries userLevel, which is filled with the current race position.
void SendDeltaEvent::MissionFailed(EventData missionData) {
    AddSkinInfo(missionData);
    AddUserScore(missionData);
    AddUserLevel(missionData);
    AddToolTipShown(missionData);
    AddIncrementalInfo(missionData);
    AddBumpedInfo(missionData);
    LogDNA::Send(EventNames::missionFailed, missionData);
}

void SendDeltaEvent::DailyTask(const std::string& taskName, const std::string& taskType, bool lastTaskOfTheDay) {
    EventData data;
    AddMissionId(data);
    AddTaskInfo(data, taskName, taskType, lastTaskOfTheDay);
    LogDNA::Send(EventNames::dailyTask, data);
}

void SendDeltaEvent::PopUp(const std::string& location, const std::string& result, const std::string& name,
                           const std::string& initiate) {
    // The four pop-up helpers receive nothing but the map and read these statics, so the values
    // must be stored before the helpers run. They stay set after the event is sent.
    popUpLocation = location;
    popupResult = result;
    popUpName = name;
    initiateType = initiate;
    EventData data;
    AddMissionId(data);
    AddPopupLocation(data);
    AddPopupResult(data);
    AddPopUpName(data);
    AddInitiateType(data);
    LogDNA::Send(EventNames::popUp, data);
}

void SendDeltaEvent::GameTransaction(const std::string& itemSpent, int amountSpent, const std::string& itemAcquire,
                                     int amountAcquire, const std::string& itemAcquireType, int precoinAmount,
                                     const std::string& acquiringType) {
    EventData data;
    AddMissionId(data);
    AddSpent(data, itemSpent, amountSpent);
    AddAcquired(data, itemAcquire, amountAcquire, itemAcquireType, acquiringType);
    // Goes through the helper for its lower limit: -5 is sent as 0, 20 as 20.
    AddPrecoinAmount(data, precoinAmount);
    LogDNA::Send(EventNames::gameTransaction, data);
}

void SendDeltaEvent::LogVisitShop(const std::string& visitResult, const std::string& paymentType, int precoinAmount,
                                  int amountSpent, const std::string& itemAcquired, const std::string& buttonSource,
                                  const std::string& locationSource, const std::string& currencyName) {
    EventData data;
    // The mission number is fixed when the visit is queued, so the event keeps the track level of
    // that moment even if the player has advanced before it is sent.
    AddMissionId(data);
    SetEventParameter(data, EventParams::visitResult, visitResult);
    SetEventParameter(data, EventParams::paymentType, paymentType);
    // The amount is queued as given; the lower limit of 0 belongs to AddPrecoinAmount, which is
    // not used here.
    SetEventParameter(data, EventParams::precoinAmount, precoinAmount);
    SetEventParameter(data, EventParams::amountSpent, amountSpent);
    SetEventParameter(data, EventParams::itemAcquired, itemAcquired);
    SetEventParameter(data, EventParams::buttonSource, buttonSource);
    SetEventParameter(data, EventParams::locationSource, locationSource);
    SetEventParameter(data, EventParams::currencyName, currencyName);
    visitShopEvents.Value().push_back(std::move(data));
}

void SendDeltaEvent::SendVisitShopEvents() {
    std::vector<EventData> queued;
    // The queue is emptied before the first send, so an event queued during the loop cannot
    // disturb the iteration and waits for the next call. The result of each send is ignored:
    // nothing is put back.
    queued.swap(visitShopEvents.Value());
    for (const EventData& data : queued) LogDNA::Send(EventNames::visitShop, data);
}

void SendDeltaEvent::TutorialScheme(const std::string& wasShown, int upgradeBefore, const std::string& step,
                                    int number) {
    // Stored first because AddTutorialParams reads the statics, as with the pop-up values.
    wasShown_IND = wasShown;
    upgradeBeforeIND = upgradeBefore;
    stepName = step;
    stepNumber = number;
    EventData data;
    AddTutorialParams(data);
    LogDNA::Send(EventNames::tutorialScheme, data);
}

bool SendDeltaEvent::RemoveUsers() {
    EventData data;
    SetEventParameter(data, EventParams::excludeUser, true);
    // Passes on the answer of Send, which the other events drop, so the caller can tell whether
    // the report went out.
    return LogDNA::Send(EventNames::removeUsers, data);
}

// ---- parameter helpers ----

EventData& SendDeltaEvent::AddMissionId(EventData& data) {
    // Sent as text, not as a number: level 12 becomes "12".
    return SetEventParameter(data, EventParams::missionID, std::to_string(TotalTrackLevel()));
}

EventData& SendDeltaEvent::AddSkinInfo(EventData& data) {
    // The skin's name is empty when nobody answers.
    SetEventParameter(data, EventParams::skinName, Ask(FlowText::EquippedSkinName, "skinName", std::string()));
    // The stored index counts from 0 and the event from 1, so index 0 is sent as "1".
    return SetEventParameter(data, EventParams::tubeName, std::to_string(SaveController::GetDefaultSkinTubeIndex() + 1));
}

EventData& SendDeltaEvent::AddToolTipShown(EventData& data) {
    SetEventParameter(data, EventParams::toolTipShown_IND, SaveController::IsTutorialToolTipShown());
    return SetEventParameter(data, EventParams::textUpgradeShown_IND, SaveController::IsTutorialTextShown());
}

EventData& SendDeltaEvent::AddIncrementalInfo(EventData& data) {
    // Asks the game afresh. The static upgradeBeforeIND holds TutorialScheme's argument and plays
    // no part here, although both end up under the same parameter name.
    const bool upgraded = Ask(FlowQuery::DidUpgradeBeforeRace, "upgradeBeforeIND", false);
    return SetEventParameter(data, EventParams::upgradeBeforeIND, upgraded ? 1 : 0);
}

EventData& SendDeltaEvent::AddUserScore(EventData& data) {
    return SetEventParameter(data, EventParams::userScore, Ask(FlowQuery::CurrentRacePoints, "userScore", 0));
}

EventData& SendDeltaEvent::AddUserLevel(EventData& data) {
    return SetEventParameter(data, EventParams::userLevel, Ask(FlowQuery::CurrentRacePosition, "userLevel", 0));
}

EventData& SendDeltaEvent::AddBumpedInfo(EventData& data) {
    GameController* game = GameController::Instance();
    // The two names mirror each other and are easily swapped: this one counts the hits the player
    // took, the next the hits the player dealt. Without a game controller both are 0.
    SetEventParameter(data, EventParams::totalBumpedByOthers, game ? game->PlayerBumpedByOpponents() : 0);
    return SetEventParameter(data, EventParams::totalBumpedOthers, game ? game->OpponentsBumpedByPlayer() : 0);
}

EventData& SendDeltaEvent::AddTaskInfo(EventData& data, const std::string& taskName, const std::string& taskType,
                                       bool lastTaskOfTheDay) {
    std::string name = taskName;
    // Works on a copy, since the argument is const: "Win 3 races" is sent as "Win_3_races".
    std::replace(name.begin(), name.end(), ' ', '_');
    SetEventParameter(data, EventParams::taskName, std::move(name));
    SetEventParameter(data, EventParams::taskType, taskType);
    return SetEventParameter(data, EventParams::lastTaskOfTheDay, lastTaskOfTheDay ? 1 : 0);
}

EventData& SendDeltaEvent::AddPopupLocation(EventData& data) {
    return SetEventParameter(data, EventParams::popUpLocation, popUpLocation);
}
EventData& SendDeltaEvent::AddPopupResult(EventData& data) {
    return SetEventParameter(data, EventParams::popupResult, popupResult);
}
EventData& SendDeltaEvent::AddPopUpName(EventData& data) { return SetEventParameter(data, EventParams::popUpName, popUpName); }
EventData& SendDeltaEvent::AddInitiateType(EventData& data) {
    return SetEventParameter(data, EventParams::initiateType, initiateType);
}

EventData& SendDeltaEvent::AddSpent(EventData& data, const std::string& itemSpent, int amountSpent) {
    SetEventParameter(data, EventParams::itemSpent, itemSpent);
    return SetEventParameter(data, EventParams::amountSpent, amountSpent);
}

EventData& SendDeltaEvent::AddAcquired(EventData& data, const std::string& itemAcquire, int amountAcquire,
                                       const std::string& itemAcquireType, const std::string& acquiringType) {
    // Every occurrence goes, wherever it stands in the name: "RingTubeView" is sent as "RingTube".
    SetEventParameter(data, EventParams::itemAcquire, ReplaceAll(itemAcquire, "View", ""));
    SetEventParameter(data, EventParams::amountAcquire, amountAcquire);
    SetEventParameter(data, EventParams::itemAcquireType, itemAcquireType);
    return SetEventParameter(data, EventParams::acquiringType, acquiringType);
}

EventData& SendDeltaEvent::AddPrecoinAmount(EventData& data, int precoinAmount) {
    return SetEventParameter(data, EventParams::precoinAmount, std::max(precoinAmount, 0));
}

EventData& SendDeltaEvent::AddTutorialParams(EventData& data) {
    SetEventParameter(data, EventParams::wasShown_IND, wasShown_IND);
    // The value given to TutorialScheme, sent as the integer it came as; AddIncrementalInfo fills
    // the same parameter from the game's answer, so an event should use one helper or the other.
    SetEventParameter(data, EventParams::upgradeBeforeIND, upgradeBeforeIND);
    SetEventParameter(data, EventParams::stepName, stepName);
    return SetEventParameter(data, EventParams::stepNumber, stepNumber);
}
