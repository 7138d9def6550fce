// engine/math/AnimationCurve.cpp — Hermite evaluation and reading curves from content.
#include "engine/math/AnimationCurve.h"

#include "engine/platform/FieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Builds time-sorted key lists and evaluates them as cubic Hermite segments. Keys enter a curve
// through AddKey, which keeps their times finite, unique and ascending; Evaluate relies on that
// for its binary search and for dividing by a segment's length. FromJson checks the shape of the
// list, reads each entry through ReadKey and ReadNumber, and stops at the first complaint, a text
// that stays empty while all is well.
bool IsBefore(const Keyframe& key, float time) { return key.time < time; }

constexpr double MaxMagnitude = 1e6;
constexpr std::size_t MaxKeys = 256;

// A finite number, or for tangents also "inf" / "-inf". Returns a complaint or "".
std::string ReadNumber(const nlohmann::json& field, bool allowInfinite, float& out) {
    if (allowInfinite && field.is_string()) {
        const std::string& text = field.get_ref<const std::string&>();
        if (text == "inf" || text == "-inf") {
            out = text == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            return {};
        }
        return fmt::format("must be a number, \"inf\" or \"-inf\", not \"{}\"", text);
    }
    if (!field.is_number()) return fmt::format("is not a number: {}", field.dump());
    // Times and values of a curve are tuning numbers; tangents beyond these are as steep as "inf".
    const double value = field.get<double>();
    // Checked as a double, before narrowing, so a huge number cannot turn into an infinite float
    // and be taken for a step.
    if (std::string problem = FieldReader::RangeProblem(value, Required.In(-MaxMagnitude, MaxMagnitude)); !problem.empty()) {
        return problem;
    }
    out = static_cast<float>(value);
    return {};
}

// One key in either form, through the engine's field reader; faults go to `error`.
void ReadKey(const nlohmann::json& entry, const std::string& where, Keyframe& key, std::string& error) {
    // Both tables share one order, which is also that of the array form. Indexes 0 and 1 are
    // required and finite; 2 and 3 are the tangents, optional and possibly infinite.
    static const std::string_view names[] = {"time", "value", "in", "out"};
    float* const fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    if (entry.is_array()) {
        if (entry.size() < 2 || entry.size() > 4) {
            error = fmt::format("{}: expected [time, value] or [time, value, in, out], got {} numbers", where, entry.size());
            return;
        }
        // Tangents left out keep the Keyframe default, so [1, 5] is a key with flat tangents.
        for (std::size_t i = 0; i < entry.size() && error.empty(); ++i) {
            const std::string problem = ReadNumber(entry[i], i >= 2, *fields[i]);
            if (!problem.empty()) error = fmt::format("{}.{}: {}", where, names[i], problem);
        }
        return;
    }
    FieldReader f(entry, where, error);
    f.OnlyKnown(names);
    for (std::size_t i = 0; i < 4 && f.Ok(); ++i) {
        const nlohmann::json* field = f.Get(names[i], i < 2 ? Required : Optional);
        if (!field) continue;
        const std::string problem = ReadNumber(*field, i >= 2, *fields[i]);
        if (!problem.empty()) f.Fail(names[i], problem);
    }
}

}  // namespace

// When two keys share a time, the first one in the list wins.
AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value}, {t1, value}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the chord's slope make the cubic a straight line: (0, 0) to (2, 6) gives
    // 3. With equal times the slope is unused, since AddKey refuses the second key and v0 remains.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Zero tangents at both ends reduce the cubic to 3s² - 2s³, so a quarter of the way along the
    // value has covered about 0.156 of the distance.
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string* error) {
    std::string problem;
    auto fail = [&]() -> std::optional<AnimationCurve> {
        if (error) *error = std::move(problem);
        return std::nullopt;
    };
    // Points at the key array in either form: the whole document or its 'keys' field.
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        FieldReader f(json, "", problem);
        f.OnlyKnown({"keys"});
        list = f.Get("keys", Required);
        if (!f.Ok()) return fail();
    }
    if (!list->is_array()) {
        problem = "expected an array of keys or an object with a 'keys' array";
        return fail();
    }
    if (list->empty()) {
        problem = "the curve has no keys";
        return fail();
    }
    if (list->size() > MaxKeys) {
        problem = fmt::format("has {} keys; at most {}", list->size(), MaxKeys);
        return fail();
    }

    AnimationCurve curve;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Keyframe key;
        const std::string where = fmt::format("keys[{}]", i);
        ReadKey((*list)[i], where, key, problem);
        if (!problem.empty()) return fail();
        // Times are compared as floats, so two decimals that differ only far behind the point can
        // collide here.
        if (curve.AddKey(key) < 0) {
            problem = fmt::format("{}: time {} is used by an earlier key", where, key.time);
            return fail();
        }
    }
    return curve;
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    // Finds the first key not earlier than the new one. That is the only place an equal time can
    // be, and inserting there keeps the order: adding 1 to times 0 and 2 returns index 1.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time, IsBefore);
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // The negated test also sends NaN to the first key.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // Time now lies strictly between the first and last key, so next has a key before it and is
    // never the end.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // Handled before the arithmetic, where an infinite tangent would give infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: halfway along, the values weigh 0.5 each and the tangents 0.125 and -0.125.
    // Tangents are slopes per unit of time, so they are scaled by dt to match s, which runs from 0
    // to 1.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}
