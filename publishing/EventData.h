// publishing/EventData.h — the parameters of an analytics event, in the order they are sent.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<bool, int, double, std::string>;
using EventData = std::vector<std::pair<std::string, EventValue>>;
