// flow/ServiceNotices.h — what the publishing services announce that the game's flow acts on.
// The services raise them (their façade hands the same events out under its own names); the
// game controller listens.
#pragma once

#include "engine/core/Event.h"

class ServiceNotices {
public:
    // A banner is about to show: a running race pauses.
    static Event<>& BannerDisplay();
};
