// publishing/SendDeltaEvent.h — one operation per analytics event. Each assembles its
// parameters in the catalogue's order, partly from its arguments and partly from the game's
// current state, and hands the event to LogDNA. The helpers set parameters in a map and return
// the same map, so that they chain.
#pragma once

#include "engine/app/RunLocal.h"
#include "publishing/EventData.h"

#include <string>
#include <vector>

class SendDeltaEvent {
public:
    // Add the mission parameters to a map that starts with the five mission parameters.
    static void MissionStarted(EventData missionData);
    static void MissionCompleted(EventData missionData);
    static void MissionFailed(EventData missionData);
    // `taskName` is the task's description (spaces become underscores); `taskType` the value
    // name of its difficulty.
    static void DailyTask(const std::string& taskName, const std::string& taskType, bool lastTaskOfTheDay);
    static void PopUp(const std::string& popUpLocation, const std::string& popupResult, const std::string& popUpName,
                      const std::string& initiateType);
    // "View" is removed from `itemAcquire`; a negative `precoinAmount` is sent as 0.
    static void GameTransaction(const std::string& itemSpent, int amountSpent, const std::string& itemAcquire,
                                int amountAcquire, const std::string& itemAcquireType, int precoinAmount,
                                const std::string& acquiringType);
    // Queues a "visitShop" event; SendVisitShopEvents sends the queue in order and empties it.
    static void LogVisitShop(const std::string& visitResult, const std::string& paymentType, int precoinAmount,
                             int amountSpent, const std::string& itemAcquired, const std::string& buttonSource,
                             const std::string& locationSource, const std::string& currencyName);
    static bool HasVisitShopEventsPending() { return !visitShopEvents.Value().empty(); }
    static void SendVisitShopEvents();
    static void TutorialScheme(const std::string& wasShown_IND, int upgradeBeforeIND, const std::string& stepName,
                               int stepNumber);
    // The A/B configuration's report that this player is out of the test; true when it went out.
    static bool RemoveUsers();

    static EventData& AddMissionId(EventData& data);
    static EventData& AddSkinInfo(EventData& data);
    static EventData& AddToolTipShown(EventData& data);
    static EventData& AddIncrementalInfo(EventData& data);
    static EventData& AddUserScore(EventData& data);
    static EventData& AddUserLevel(EventData& data);
    static EventData& AddBumpedInfo(EventData& data);
    static EventData& AddTaskInfo(EventData& data, const std::string& taskName, const std::string& taskType,
                                  bool lastTaskOfTheDay);
    // The pop-up and tutorial helpers add the values last given to PopUp and TutorialScheme.
    static EventData& AddPopupLocation(EventData& data);
    static EventData& AddPopupResult(EventData& data);
    static EventData& AddPopUpName(EventData& data);
    static EventData& AddInitiateType(EventData& data);
    static EventData& AddSpent(EventData& data, const std::string& itemSpent, int amountSpent);
    static EventData& AddAcquired(EventData& data, const std::string& itemAcquire, int amountAcquire,
                                  const std::string& itemAcquireType, const std::string& acquiringType);
    static EventData& AddPrecoinAmount(EventData& data, int precoinAmount);
    static EventData& AddTutorialParams(EventData& data);

private:
    static inline std::string popUpLocation;
    static inline std::string popupResult;
    static inline std::string popUpName;
    static inline std::string initiateType;
    static inline std::string wasShown_IND;
    static inline int upgradeBeforeIND = 0;
    static inline std::string stepName;
    static inline int stepNumber = 0;
    static inline RunLocal<std::vector<EventData>> visitShopEvents;  // for one run of the game
};
