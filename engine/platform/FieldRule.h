// engine/platform/FieldRule.h — what a record declares of each of its fields for the field
// reader (engine/platform/FieldReader): whether it must be there, a number's range, a list's
// largest size. Apart from the reader, so a record's header can declare them beside its fields.
#pragma once

#include <cstddef>

// A number field's rule: whether it must be there and the closed range its values keep to.
struct NumberRule {
    bool required;
    double min;
    double max;
};

// A list field's rule: whether it must be there and the most entries it may hold.
struct ListRule {
    bool required;
    std::size_t maxCount;
};

// What a record says of one field: whether it must be there. Numbers and lists say more, where
// the record declares them: `Required.In(0, 60)`, `Optional.AtMost(64)`; their reads take no
// field without it.
struct FieldRule {
    constexpr explicit FieldRule(bool isRequired = true) : required(isRequired) {}
    constexpr NumberRule In(double min, double max) const { return {required, min, max}; }
    constexpr ListRule AtMost(std::size_t count) const { return {required, count}; }
    bool required;
};
inline constexpr FieldRule Required{true};
inline constexpr FieldRule Optional{false};
