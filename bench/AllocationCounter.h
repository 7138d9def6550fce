// bench/AllocationCounter.h — counts heap allocations so a benchmark can show that its hot path
// makes none; with `trace` on, it prints the stack of each one to stderr to find where they
// come from. Replaces the global allocation functions: include it in one file of a benchmark
// executable only.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<long> count{0};
inline std::atomic<bool> trace{false};

inline void PrintStack() {
    thread_local bool inside = false;  // backtrace may allocate on its first call
    if (inside) return;
    inside = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char rule[] = "-- allocation\n";
    backtrace_symbols_fd(frames, n, 2);
    (void)!write(2, rule, sizeof rule - 1);
    inside = false;
}
}  // namespace AllocationCounter

// GCC takes the free() below for a mismatch with new; the pair is malloc/free throughout.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++AllocationCounter::count;
    if (AllocationCounter::trace.load(std::memory_order_relaxed)) AllocationCounter::PrintStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
