// app/CheckedOptions.h — command-line options declared with what they accept: a whole number
// or a number within a range, or one of a few words. The help line says it, and a value that
// does not fit (or a missing one) ends the parse with one line naming the option and what it
// needs: "--races needs a whole number of at least 1".
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class CheckedOptions {
public:
    explicit CheckedOptions(CLI::App& app) : app(app) {}

    // A whole number from min to max (a max at the type's largest value reads "at least min").
    template <class T>
    CLI::Option* Whole(const std::string& name, T& target, T min, T max, const std::string& typeName, const std::string& help) {
        static_assert(std::is_integral_v<T>);
        const std::string needs = NeedsWords("a whole number", std::to_string(min), std::to_string(max),
                                             max == std::numeric_limits<T>::max());
        return Add(name, typeName, help, needs, [&target, min, max](const std::string& text) {
            T value{};
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
            target = value;
            return true;
        });
    }

    // A number (decimals allowed) from min to max; an infinite max reads "at least min". `alone`
    // is one more value taken outside the range ("0, or a number from 0.5 to 1").
    CLI::Option* Number(const std::string& name, double& target, double min, double max, const std::string& typeName,
                        const std::string& help, std::optional<double> alone = std::nullopt);

    // One of the given words.
    CLI::Option* Word(const std::string& name, std::string& target, const std::vector<std::string>& words,
                      const std::string& typeName, const std::string& help);

    // The one line to show for a failed parse: what the option needs, for an option declared
    // here; the parser's own message for anything else (an unknown option, say).
    std::string Explain(const CLI::ParseError& error) const;

private:
    using Check = std::function<bool(const std::string&)>;
    static std::string NeedsWords(const std::string& kind, const std::string& min, const std::string& max, bool isOpenEnded);
    CLI::Option* Add(const std::string& name, const std::string& typeName, const std::string& help,
                     const std::string& needs, Check check);

    CLI::App& app;
    std::map<std::string, std::string> sentences;  // option name -> "--races needs ..."
};
