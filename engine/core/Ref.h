// engine/core/Ref.h — a non-owning reference to an engine object that reads as null once
// the object is destroyed. Cross references between scene objects are always Refs. T may also
// be an interface a component implements (a polymorphic class that is not an Object): the
// object behind it is found by a cross-cast, and a T that is no Object reads as null.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

class Object;

namespace detail {

// Shared between an object and every Ref to it. The object clears `object` when it is
// destroyed; the token itself lives until the last holder lets go. Main thread only.
struct LifeToken {
    Object* object = nullptr;
    uint32_t holders = 0;

    static LifeToken* Acquire(LifeToken* t) {
        if (t) ++t->holders;
        return t;
    }
    static void Release(LifeToken* t) {
        if (t && --t->holders == 0) delete t;
    }
};

LifeToken* TokenOf(const Object* object);

}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), token(detail::LifeToken::Acquire(TokenFor(object))) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    Ref(const Ref& other) : ptr(other.ptr), token(detail::LifeToken::Acquire(other.token)) {}
    Ref(Ref&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)), token(std::exchange(other.token, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(ptr, other.ptr);
        std::swap(token, other.token);
        return *this;
    }
    ~Ref() { detail::LifeToken::Release(token); }

    // The object, or null when none was set or it has been destroyed.
    T* Get() const { return token && token->object ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Dynamic cast to a related type; null when the object is not a U (or is gone).
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static detail::LifeToken* TokenFor(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_convertible_v<T*, const Object*>) {
            return detail::TokenOf(object);
        } else {
            const auto* found = dynamic_cast<const Object*>(object);
            return found ? detail::TokenOf(found) : nullptr;
        }
    }

    T* ptr = nullptr;
    detail::LifeToken* token = nullptr;
};
