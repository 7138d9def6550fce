// publishing/EventData.h — the parameters of an analytics event, in the order they are sent.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<bool, int, double, std::string>;
using EventData = std::vector<std::pair<std::string, EventValue>>;

// Sets the parameter where it already is, or appends it: the order of first setting is kept.
inline EventData& SetEventParameter(EventData& data, std::string_view name, EventValue value) {
    for (auto& [key, existing] : data) {
        if (key == name) {
            existing = std::move(value);
            return data;
        }
    }
    data.emplace_back(std::string(name), std::move(value));
    return data;
}
