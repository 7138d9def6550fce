// engine/render/Gradient.cpp — key sorting and evaluation.
#include "engine/render/Gradient.h"

#include <algorithm>

namespace {

// Turns sorted keys into a value at a time. Colour and alpha keys are sampled separately through
// the same template, so their times need not match.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            // For keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the later
            // key.
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    // A NaN t fails every comparison above and ends here.
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(Color start, Color end)
    : colorKeys{{start, 0}, {end, 1}}, alphaKeys{{start.a, 0}, {end.a, 1}} {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
    // Sample relies on this order. Stability keeps keys of equal time as given, so two at 0.5 make
    // a hard step from the first to the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried.
    c.a = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}
