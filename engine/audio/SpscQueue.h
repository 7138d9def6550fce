// engine/audio/SpscQueue.h — a fixed-size lock-free queue from one producer thread to one consumer.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Neither side ever allocates or blocks; a full queue refuses the push.
template <class T, std::size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side.
    bool TryPush(const T& item) {
        const std::size_t t = tail.load(std::memory_order_relaxed);
        if (t - head.load(std::memory_order_acquire) == Capacity) return false;
        items[t & (Capacity - 1)] = item;
        tail.store(t + 1, std::memory_order_release);
        return true;
    }
    bool IsFull() const { return tail.load(std::memory_order_relaxed) - head.load(std::memory_order_acquire) == Capacity; }

    // Consumer side.
    bool TryPop(T& item) {
        const std::size_t h = head.load(std::memory_order_relaxed);
        if (h == tail.load(std::memory_order_acquire)) return false;
        item = items[h & (Capacity - 1)];
        head.store(h + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items{};
    alignas(64) std::atomic<std::size_t> head{0};
    alignas(64) std::atomic<std::size_t> tail{0};
};
