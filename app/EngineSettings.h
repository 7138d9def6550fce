// app/EngineSettings.h — the engine's settings from content (the fixed step in physics.json).
#pragma once

#include "engine/app/Engine.h"

// Reads content/physics.json into `config`; logs one line naming the file and field and
// returns false when it is missing or malformed.
bool LoadEngineSettings(EngineConfig& config);
