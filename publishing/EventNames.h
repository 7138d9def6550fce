// publishing/EventNames.h — the names of the analytics events.
#pragma once

// Holds the event names as compile-time text constants, so that code naming an event shares one
// spelling.
struct EventNames {
    static constexpr const char* missionFailed = "missionFailed";
    static constexpr const char* missionCompleted = "missionCompleted";
    static constexpr const char* missionStarted = "missionStarted";
    // The text is plural while the constant is not, so the one cannot be derived from the other.
    static constexpr const char* dailyTask = "dailyTasks";
    static constexpr const char* popUp = "popUp";
    static constexpr const char* gameTransaction = "gameTransaction";
    static constexpr const char* visitShop = "visitShop";
    static constexpr const char* tutorialScheme = "tutorialScheme";
    static constexpr const char* removeUsers = "removeUsers";
};
