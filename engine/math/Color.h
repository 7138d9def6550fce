// engine/math/Color.h — linear RGBA colour with float channels, nominally 0..1.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/VectorFormat.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Holds a colour as four floats with channel-by-channel arithmetic that works in constant
// expressions. The operators do not clamp and treat alpha like the other channels, so results can
// leave 0..1. Lerp clamps its factor and passes it to LerpUnclamped, which is built on the
// operators; FromHex decodes text to bytes and leaves the scaling to FromRGBA8.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // A default colour is therefore opaque black, unlike Clear, which has zero alpha.
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // Channels of 0..255 each mapped onto 0..1.
    static constexpr Color FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (either case of hex digit); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);

    // Replaces alpha rather than multiplying it.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // From 0.2 to 0.6 at t = 0.25 gives 0.3; a t outside 0..1 extrapolates.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Channel by channel (tinting).
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Alpha is scaled too: Red() * 0.5f is half transparent as well as darker. WithAlpha can
    // restore it.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Exact, channel by channel.
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

inline std::optional<Color> Color::FromHex(std::string_view text) {
    // With the length fixed at 7 or 9, the loop below always finds complete pairs of digits.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // The last entry keeps 255, opaque, when the text has no alpha pair.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // i runs over 1, 3, 5 and, with alpha, 7, so i / 2 gives channels 0 to 3.
    for (std::size_t i = 1; i < text.size(); i += 2) {
        int byte = 0;
        for (char ch : text.substr(i, 2)) {
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return std::nullopt;
            // The first digit is the high one: "8F" gives 8 * 16 + 15 = 143.
            byte = byte * 16 + digit;
        }
        channels[i / 2] = static_cast<std::uint8_t>(byte);
    }
    return FromRGBA8(channels[0], channels[1], channels[2], channels[3]);
}

// Prints "RGBA(1.00, 0.50, 0.00, 1.00)".
template <>
struct fmt::formatter<Color> : FloatListFormatter<4> {
    template <class FormatContext>
    auto format(const Color& c, FormatContext& ctx) const {
        // Moves the context past the prefix, so that Write continues after it instead of at the
        // old position.
        ctx.advance_to(fmt::format_to(ctx.out(), "RGBA"));
        return Write({c.r, c.g, c.b, c.a}, ctx);
    }
};
