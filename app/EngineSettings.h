// app/EngineSettings.h — the engine's settings from content/physics.json: the fixed step, the
// frame cap, gravity, layers and their collision matrix.
#pragma once

#include "engine/app/Engine.h"

// Reads content/physics.json into `config`; logs one line naming the file and field and
// returns false when it is missing or malformed.
bool LoadEngineSettings(EngineConfig& config);
