// engine/audio/Parallel.cpp — a shared job counter drained by the caller and by worker threads.
#include "engine/audio/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

int Parallel::Workers() {
#ifdef __EMSCRIPTEN__
    return 1;  // built without threads: a thread would need the page to be cross-origin isolated
#else
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

void Parallel::For(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> workers;
    const std::size_t threads = std::min(static_cast<std::size_t>(Workers()), count);
    for (std::size_t w = 1; w < threads; ++w) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
}
