// engine/audio/Parallel.h — runs a batch of independent jobs on the cores: the start-up synthesis
// of the game's clips. Where the platform has no threads (the browser build) the jobs run in turn
// on the calling thread.
#pragma once

#include <cstddef>
#include <functional>

namespace Parallel {

// How many threads For uses: the cores (at least 1), or 1 without threads.
int Workers();

// Calls job(0) ... job(count - 1), each once, spread over Workers() threads (the caller's among
// them), and returns when all have finished. Jobs handed out in order, so long ones go first.
void For(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace Parallel
