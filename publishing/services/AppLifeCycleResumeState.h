// publishing/services/AppLifeCycleResumeState.h — what a return from the background means:
// carry on, a new session (after a long break) or a restart (after a very long one).
#pragma once

#include <string_view>

enum class AppLifeCycleResumeState { ALCRS_NONE = 0, ALCRS_RESUME = 1, ALCRS_NEW_SESSION = 2, ALCRS_RESTART_APP = 3 };

constexpr std::string_view ToString(AppLifeCycleResumeState state) {
    switch (state) {
        case AppLifeCycleResumeState::ALCRS_NONE: return "ALCRS_NONE";
        case AppLifeCycleResumeState::ALCRS_RESUME: return "ALCRS_RESUME";
        case AppLifeCycleResumeState::ALCRS_NEW_SESSION: return "ALCRS_NEW_SESSION";
        case AppLifeCycleResumeState::ALCRS_RESTART_APP: return "ALCRS_RESTART_APP";
    }
    return "";
}
