// engine/render/GpuResources.cpp — the id counter and the release list.
#include "engine/render/GpuResources.h"

namespace {

// Ids count up from 1. While tracking is on, released ids queue until TakeReleased collects them;
// switching tracking off drops those still waiting.
struct State {
    uint32_t nextId = 1;
    bool tracking = false;
    std::vector<uint32_t> released;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

uint32_t GpuResources::NextId() { return S().nextId++; }

void GpuResources::Released(uint32_t id) {
    if (S().tracking) S().released.push_back(id);
}

void GpuResources::SetTracking(bool active) {
    S().tracking = active;
    if (!active) S().released.clear();
}

void GpuResources::TakeReleased(std::vector<uint32_t>& out) {
    out.clear();
    // The swap leaves the caller's emptied buffer as the new queue.
    out.swap(S().released);
}
