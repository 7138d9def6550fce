// engine/platform/FieldReader.cpp — typed field reads with one-line faults.
#include "engine/platform/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

namespace {

// Whole values print without a fraction ("60", not "60.0" or "6e+01").
std::string NumberText(double value) {
    // The 1e15 limit keeps the cast well inside int64_t; larger, fractional and non-finite values
    // are printed as doubles.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15) {
        return fmt::format("{}", static_cast<int64_t>(value));
    }
    return fmt::format("{}", value);
}

}  // namespace

// Both object and error are held by reference and must outlive the reader. Readers given the same
// error string share its first fault: once one has failed, the typed reads of the others do
// nothing.
FieldReader::FieldReader(const nlohmann::json& object, std::string where, std::string& error)
    : object(object), where(std::move(where)), error(error) {
    if (!object.is_object()) Fail({}, "is not an object");
}

// Joins where and key: "pieces[3]" and "turn" give "pieces[3].turn", while "tracks/01.json:" and
// "name" give "tracks/01.json: name". An empty key names the object itself.
std::string FieldReader::PathOf(std::string_view key) const {
    if (where.empty()) return std::string(key);
    if (key.empty()) return where;
    return fmt::format("{}{}{}", where, where.back() == ':' ? " " : ".", key);
}

std::string FieldReader::ItemOf(std::string_view key, std::size_t index) const {
    return fmt::format("{}[{}]", PathOf(key), index);
}

void FieldReader::Fail(std::string_view key, std::string_view problem) {
    // A later fault must not replace the first one.
    if (!error.empty()) return;
    std::string path = PathOf(key);
    // With an empty key the path can still end in the file's colon; dropping it avoids
    // "tracks/01.json:: is not an object".
    if (!path.empty() && path.back() == ':') path.pop_back();
    error = path.empty() ? std::string(problem) : fmt::format("{}: {}", path, problem);
}

// Works on a copy, so a loop can name each element from the same base. index has two slots, so At
// may be applied at most twice to a key: once for the list entry and once for a number inside it.
FieldReader::FieldName FieldReader::FieldName::At(std::size_t i) const {
    FieldName name = *this;
    name.index[name.depth++] = i;
    return name;
}

std::string FieldReader::FieldName::Text() const {
    std::string text(key);
    for (int i = 0; i < depth; ++i) text += fmt::format("[{}]", index[i]);
    return text;
}

void FieldReader::FailAt(const FieldName& name, std::string_view problem) { Fail(name.Text(), problem); }

std::string FieldReader::RangeProblem(double value, NumberRule rule) {
    // Both bounds are inclusive. NaN fails both comparisons and is therefore reported as outside.
    if (value >= rule.min && value <= rule.max) return {};
    return fmt::format("{} is outside {} to {}", NumberText(value), NumberText(rule.min), NumberText(rule.max));
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The typed reads by key come through here, so a null result covers both an earlier fault and an
// absent field, and callers simply leave their output alone. A field whose value is JSON null
// counts as present and fails the caller's type check instead.
const nlohmann::json* FieldReader::Get(std::string_view key, FieldRule rule) {
    if (!Ok()) return nullptr;
    const nlohmann::json* found = Find(key);
    if (!found && rule.required && object.is_object()) Fail(key, "is missing");
    return found;
}

bool FieldReader::ReadNumber(const nlohmann::json& value, const FieldName& name, double& out, NumberRule rule) {
    if (!value.is_number()) {
        FailAt(name, "is not a number");
        return false;
    }
    const double number = value.get<double>();
    if (std::string problem = RangeProblem(number, rule); !problem.empty()) {
        FailAt(name, problem);
        return false;
    }
    out = number;
    return true;
}

bool FieldReader::ReadWhole(const nlohmann::json& value, const FieldName& name, int64_t& out, NumberRule rule) {
    // True for signed and unsigned integers alike, but not for 3.0, which JSON parsing stores as a
    // floating-point number.
    if (!value.is_number_integer()) {
        FailAt(name, "is not a whole number");
        return false;
    }
    // Above the signed range only an unsigned number can be; it is outside every int's range.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        FailAt(name, fmt::format("{} is outside {} to {}", value.get<uint64_t>(), NumberText(rule.min), NumberText(rule.max)));
        return false;
    }
    const int64_t number = value.get<int64_t>();
    if (!(static_cast<double>(number) >= rule.min && static_cast<double>(number) <= rule.max)) {
        FailAt(name, fmt::format("{} is outside {} to {}", number, NumberText(rule.min), NumberText(rule.max)));
        return false;
    }
    out = number;
    return true;
}

void FieldReader::Float(std::string_view key, float& out, NumberRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    double number = 0;
    // The range is checked on the double, before narrowing to float.
    if (v && ReadNumber(*v, FieldName{key}, number, rule)) out = static_cast<float>(number);
}

void FieldReader::Int(std::string_view key, int& out, NumberRule rule) {
    // Narrowing the rule to int's own range makes the final cast lossless, and a fault message
    // then shows the narrowed limits. A double holds every 32-bit int exactly.
    rule.min = std::max(rule.min, double{std::numeric_limits<int>::min()});
    rule.max = std::min(rule.max, double{std::numeric_limits<int>::max()});
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    int64_t number = 0;
    if (v && ReadWhole(*v, FieldName{key}, number, rule)) out = static_cast<int>(number);
}

void FieldReader::UInt64(std::string_view key, uint64_t& out, NumberRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    if (!v) return;
    // The parser stores integers of 0 or more as unsigned, so -1 and 1.5 both stop here.
    if (!v->is_number_unsigned()) return Fail(key, "is not a whole number of 0 or more");
    const uint64_t number = v->get<uint64_t>();
    if (static_cast<double>(number) < rule.min || static_cast<double>(number) > rule.max) {
        return Fail(key, fmt::format("{} is outside {} to {}", number, NumberText(rule.min), NumberText(rule.max)));
    }
    out = number;
}

void FieldReader::Bool(std::string_view key, bool& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "is not true or false");
    out = v->get<bool>();
}

void FieldReader::String(std::string_view key, std::string& out, FieldRule rule) {
    const nlohmann::json* v = Get(key, rule);
    if (!v) return;
    if (!v->is_string()) return Fail(key, "is not a text");
    out = v->get<std::string>();
}

// Reads a list of exactly count numbers, all under one rule. It stops at the first bad element,
// whose index is added to the name in the fault.
bool FieldReader::ReadFloats(const nlohmann::json& value, const FieldName& name, float* out, std::size_t count,
                             NumberRule rule) {
    if (!value.is_array() || value.size() != count) {
        FailAt(name, fmt::format("is not a list of {} numbers", count));
        return false;
    }
    // Numbers collect here first, so a fault halfway through leaves out untouched. The count must
    // be checked against this buffer before the loop writes to it.
    float read[8];
    if (count > std::size(read)) {
        FailAt(name, "is a list too long to read as numbers");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        double number = 0;
        if (!ReadNumber(value[i], name.At(i), number, rule)) return false;
        read[i] = static_cast<float>(number);
    }
    std::copy_n(read, count, out);
    return true;
}

void FieldReader::Vec2(std::string_view key, Vector2& out, NumberRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    float f[2];
    // f has no values until ReadFloats returns true, so out is assigned only then.
    if (v && ReadFloats(*v, FieldName{key}, f, 2, rule)) out = {f[0], f[1]};
}

void FieldReader::Vec3(std::string_view key, Vector3& out, NumberRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    float f[3];
    if (v && ReadFloats(*v, FieldName{key}, f, 3, rule)) out = {f[0], f[1], f[2]};
}

void FieldReader::Quat(std::string_view key, Quaternion& out, NumberRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    float f[4];
    if (v && ReadFloats(*v, FieldName{key}, f, 4, rule)) out = {f[0], f[1], f[2], f[3]};
}

// Checks only the list itself, not its elements; those are checked when read by index. The
// returned pointer refers into the object given to the constructor.
const nlohmann::json* FieldReader::Array(std::string_view key, ListRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(key, "is not a list");
        return nullptr;
    }
    // A list of exactly maxCount entries is accepted.
    if (v->size() > rule.maxCount) {
        Fail(key, fmt::format("has {} entries; at most {}", v->size(), rule.maxCount));
        return nullptr;
    }
    return v;
}

const nlohmann::json* FieldReader::Entries(std::string_view key, ListRule rule) {
    const nlohmann::json* v = Get(key, FieldRule(rule.required));
    if (!v) return nullptr;
    if (!v->is_object()) {
        Fail(key, "is not an object of entries by name");
        return nullptr;
    }
    if (v->size() > rule.maxCount) {
        Fail(key, fmt::format("has {} entries; at most {}", v->size(), rule.maxCount));
        return nullptr;
    }
    return v;
}

// Looks up one element for the reads by index. An absent list or an index past its end is a fault
// whatever the rule's required flag says: index 3 of a three-entry list "pieces" gives "pieces[3]:
// is missing".
const nlohmann::json* FieldReader::Entry(std::string_view key, std::size_t index) {
    if (!Ok()) return nullptr;
    const nlohmann::json* list = Find(key);
    if (!list || !list->is_array() || index >= list->size()) {
        Fail(fmt::format("{}[{}]", key, index), "is missing");
        return nullptr;
    }
    return &(*list)[index];
}

void FieldReader::Float(std::string_view key, std::size_t index, float& out, NumberRule rule) {
    const nlohmann::json* v = Entry(key, index);
    double number = 0;
    if (v && ReadNumber(*v, FieldName{key}.At(index), number, rule)) out = static_cast<float>(number);
}

void FieldReader::Int(std::string_view key, std::size_t index, int& out, NumberRule rule) {
    // Same narrowing as in the read by key, so the cast below cannot overflow.
    rule.min = std::max(rule.min, double{std::numeric_limits<int>::min()});
    rule.max = std::min(rule.max, double{std::numeric_limits<int>::max()});
    const nlohmann::json* v = Entry(key, index);
    int64_t number = 0;
    if (v && ReadWhole(*v, FieldName{key}.At(index), number, rule)) out = static_cast<int>(number);
}

void FieldReader::String(std::string_view key, std::size_t index, std::string& out) {
    const nlohmann::json* v = Entry(key, index);
    if (!v) return;
    if (!v->is_string()) return Fail(fmt::format("{}[{}]", key, index), "is not a text");
    out = v->get<std::string>();
}

void FieldReader::Floats(std::string_view key, std::size_t index, float* out, std::size_t count, NumberRule rule) {
    const nlohmann::json* v = Entry(key, index);
    // The entry takes the first index of the name and ReadFloats adds the second, so a bad fourth
    // number in entry 12 of "nodes" is named "nodes[12][3]".
    if (v) ReadFloats(*v, FieldName{key}.At(index), out, count, rule);
}

// Does nothing after an earlier fault: if "turn" is required but spelled "turm", reading first
// reports "turn" as missing and this check stays silent. An empty key list makes any field a
// fault.
void FieldReader::OnlyKnown(std::span<const std::string_view> keys) {
    if (!Ok() || !object.is_object()) return;
    // nlohmann::json keeps its keys sorted, so the field reported is the first unknown one by
    // name, not by position in the text.
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return Fail(key, "is not a known field");
    }
}
