// flow/SessionState.cpp — the shared asset, stored under the game's resource path.
#include "flow/SessionState.h"

#include "engine/core/Assets.h"

SessionState& SessionState::Shared() { return Assets::Get<SessionState>("data/state/SessionState"); }
