// devtools/DebugSwitches.cpp — the run's one set of switches.
#include "devtools/DebugSwitches.h"

#include "engine/app/RunLocal.h"

DebugSwitches& DebugSwitches::Current() {
    static RunLocal<DebugSwitches> switches;
    return switches.Value();
}
