// flow/GameErrors.h — the only failures game logic raises to its callers: misuse of an
// event's listener list, and protocol steps a type does not implement.
#pragma once

#include <stdexcept>

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};
