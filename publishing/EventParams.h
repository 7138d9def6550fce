// publishing/EventParams.h — the names of the analytics events' parameters.
#pragma once

// Holds the parameter names as compile-time text constants, grouped by the kind of event. Each
// text repeats the name of its constant. SetEventParameter finds an entry by comparing the whole
// text, so two constants with equal text would overwrite each other's value within one event.
struct EventParams {
    // mission events
    static constexpr const char* isTutorial = "isTutorial";
    // MissionData gives this and missionName the same value, the level number as text: level 7
    // sends "7" for both.
    static constexpr const char* missionID = "missionID";
    static constexpr const char* missionName = "missionName";
    // MissionData sends "retry" for a reloaded session and "new" otherwise.
    static constexpr const char* missionStartedType = "missionStartedType";
    // MissionData sends the integer 0 here for every level.
    static constexpr const char* userXP = "userXP";
    static constexpr const char* skinName = "skinName";
    static constexpr const char* tubeName = "tubeName";
    static constexpr const char* toolTipShown_IND = "toolTipShown_IND";
    static constexpr const char* textUpgradeShown_IND = "textUpgradeShown_IND";
    // No underscore before IND, unlike the two names above; the comparison is exact, so the
    // difference matters.
    static constexpr const char* upgradeBeforeIND = "upgradeBeforeIND";
    static constexpr const char* userScore = "userScore";
    static constexpr const char* userLevel = "userLevel";
    static constexpr const char* totalBumpedByOthers = "totalBumpedByOthers";
    static constexpr const char* totalBumpedOthers = "totalBumpedOthers";
    // daily tasks
    static constexpr const char* taskName = "taskName";
    static constexpr const char* taskType = "taskType";
    static constexpr const char* lastTaskOfTheDay = "lastTaskOfTheDay";
    // pop-ups
    static constexpr const char* popUpLocation = "popUpLocation";
    // Written with a small u, unlike popUpLocation and popUpName around it; a changed letter makes
    // a different parameter.
    static constexpr const char* popupResult = "popupResult";
    static constexpr const char* popUpName = "popUpName";
    static constexpr const char* initiateType = "initiateType";
    // transactions and shop visits
    static constexpr const char* itemSpent = "itemSpent";
    static constexpr const char* amountSpent = "amountSpent";
    static constexpr const char* itemAcquire = "itemAcquire";
    static constexpr const char* amountAcquire = "amountAcquire";
    static constexpr const char* itemAcquireType = "itemAcquireType";
    static constexpr const char* acquiringType = "acquiringType";
    static constexpr const char* precoinAmount = "precoinAmount";
    static constexpr const char* visitResult = "visitResult";
    static constexpr const char* paymentType = "paymentType";
    // One letter longer than itemAcquire above and a separate parameter: an event can carry both.
    static constexpr const char* itemAcquired = "itemAcquired";
    static constexpr const char* buttonSource = "buttonSource";
    static constexpr const char* locationSource = "locationSource";
    static constexpr const char* currencyName = "currencyName";
    // tutorial
    static constexpr const char* wasShown_IND = "wasShown_IND";
    static constexpr const char* stepName = "stepName";
    static constexpr const char* stepNumber = "stepNumber";
    // A/B configuration
    static constexpr const char* excludeUser = "excludeUser";
};
