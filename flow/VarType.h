// flow/VarType.h — shared variable assets: a value that every scene referring to the asset
// sees, kept for the whole run.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>

template <class T>
class VarType {
public:
    VarType() = default;
    explicit VarType(T initial) : value(std::move(initial)) {}

    operator T() const { return value; }
    void SetValue(T v) { value = std::move(v); }
    std::string ToString() const { return fmt::format("{}", value); }

    T value{};
};

class IntVar : public VarType<int> {
public:
    using VarType<int>::VarType;
};

class FloatVar : public VarType<float> {
public:
    using VarType<float>::VarType;
};

class StringVar : public VarType<std::string> {
public:
    using VarType<std::string>::VarType;
};

class IntRangeVar : public IntVar {
public:
    using IntVar::IntVar;

    // Limited to max first, then raised to min, so min wins when min > max.
    void Add(int amount) { value = std::max(std::min(value + amount, max), min); }
    float Normalized() const { return static_cast<float>(value) / static_cast<float>(max); }

    int min = 0;
    int max = 0;
};
