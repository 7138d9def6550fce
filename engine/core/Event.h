// engine/core/Event.h — a list of handlers with add, remove and raise. Handlers may add or
// remove handlers (themselves included) while the event is being raised.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Names one added handler, for removing it later.
struct EventSubscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventSubscription Add(Handler handler) {
        const uint64_t id = ++lastId;
        handlers.emplace_back(id, std::move(handler));
        return {id};
    }

    // Removes the handler; nothing happens for an unknown or already removed one.
    void Remove(EventSubscription& subscription) {
        if (!subscription) return;
        for (auto& h : handlers) {
            if (h.id == subscription.id) h.id = 0;
        }
        subscription = {};
        if (raising == 0) Compact();
    }

    // Calls every handler in the order added. Handlers added during the raise are not
    // called this time; handlers removed during it are not called any more.
    void Raise(Args... args) {
        ++raising;
        const size_t count = handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers[i].id == 0) continue;
            // Through the handler's own box, which stays put while the list grows under it;
            // one removed meanwhile is only marked and freed once the raise is over.
            const Handler& h = *handlers[i].handler;
            h(args...);
        }
        if (--raising == 0) Compact();
    }

    size_t Count() const {
        return static_cast<size_t>(std::count_if(handlers.begin(), handlers.end(), [](const auto& h) { return h.id != 0; }));
    }
    void Clear() {
        for (auto& h : handlers) h.id = 0;
        if (raising == 0) Compact();
    }

private:
    struct Entry {
        uint64_t id;
        std::unique_ptr<Handler> handler;  // boxed: a raise calls it in place, without a copy

        Entry(uint64_t i, Handler h) : id(i), handler(std::make_unique<Handler>(std::move(h))) {}
        Entry(const Entry& other) : id(other.id), handler(std::make_unique<Handler>(*other.handler)) {}
        Entry& operator=(const Entry& other) {
            if (this != &other) *this = Entry(other);
            return *this;
        }
        Entry(Entry&&) noexcept = default;
        Entry& operator=(Entry&&) noexcept = default;
    };
    void Compact() {
        handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const Entry& e) { return e.id == 0; }),
                       handlers.end());
    }

    std::vector<Entry> handlers;
    uint64_t lastId = 0;
    int raising = 0;
};
