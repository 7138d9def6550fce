// bench/AllocationCounter.h — counts heap allocations so a benchmark can show that its hot path
// makes none. Replaces the global allocation functions: include it in one file of a benchmark
// executable only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<long> count{0};
}

// GCC takes the free() below for a mismatch with new; the pair is malloc/free throughout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++AllocationCounter::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
