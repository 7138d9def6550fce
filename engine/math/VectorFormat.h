// engine/math/VectorFormat.h — shared fmt support for the math types that print as a list
// of floats, "(1.00, 2.00, 3.00)"; a float format applies to each component ("{:.4f}").
#pragma once

#include <fmt/format.h>

#include <array>
#include <cstddef>

template <std::size_t N>
struct FloatListFormatter {
    fmt::formatter<float> component;
    bool hasFormat = false;

    constexpr auto parse(fmt::format_parse_context& ctx) {
        auto it = ctx.begin();
        if (it == ctx.end() || *it == '}') return it;
        hasFormat = true;
        return component.parse(ctx);
    }

    template <class FormatContext>
    auto Write(const std::array<float, N>& values, FormatContext& ctx) const {
        auto out = ctx.out();
        *out++ = '(';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out = fmt::format_to(out, ", ");
            if (hasFormat) {
                ctx.advance_to(out);
                out = component.format(values[i], ctx);
            } else {
                out = fmt::format_to(out, "{:.2f}", values[i]);
            }
        }
        *out++ = ')';
        return out;
    }
};
