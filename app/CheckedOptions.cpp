// app/CheckedOptions.cpp — the checks, the help lines and the error line.
#include "app/CheckedOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace {

// "0.5", "3" (not "3.000000"): the shortest form that reads back the same.
std::string Shortest(double value) { return fmt::format("{}", value); }

}  // namespace

// `max` goes unused when the range is open. For "a number", 0.5 and 1 give "a number from 0.5 to
// 1"; an open range from 0 gives "a number of at least 0".
std::string CheckedOptions::NeedsWords(const std::string& kind, const std::string& min, const std::string& max,
                                       bool isOpenEnded) {
    return isOpenEnded ? fmt::format("{} of at least {}", kind, min) : fmt::format("{} from {} to {}", kind, min, max);
}

// Whole, Number and Word all register here. `check` both judges the text and writes the target, so
// the caller's variable must outlive the parse, and a refused value leaves it as it was.
CLI::Option* CheckedOptions::Add(const std::string& name, const std::string& typeName, const std::string& help,
                                 const std::string& needs, Check check) {
    const std::string sentence = name + " needs " + needs;
    sentences[name] = sentence;
    CLI::Option* option = app.add_option(
        name,
        [check = std::move(check), sentence](const CLI::results_t& results) {
            // The exception carries the bare sentence so that Explain can match it word for word.
            if (results.size() != 1 || !check(results.front())) throw CLI::ValidationError(sentence);
            return true;
        },
        help + " (" + needs + ")");
    option->type_name(typeName);
    option->type_size(1);
    option->expected(1);
    return option;
}

CLI::Option* CheckedOptions::Number(const std::string& name, double& target, double min, double max,
                                    const std::string& typeName, const std::string& help, std::optional<double> alone) {
    std::string needs = NeedsWords("a number", Shortest(min), Shortest(max), std::isinf(max));
    if (alone) needs = Shortest(*alone) + ", or " + needs;
    return Add(name, typeName, help, needs, [&target, min, max, alone](const std::string& text) {
        // strtod rather than from_chars: the browser build's library has no floating-point from_chars.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        // strtod accepts more than these options do: `end` short of the text's end refuses "3x",
        // errno refuses 1e999, and isfinite refuses "inf" and "nan".
        if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
        // An empty `alone` is unequal to any value, so then the range decides by itself. With 0.5
        // to 1 and `alone` 0, both 0 and 0.7 pass and 0.3 does not.
        if ((value < min || value > max) && value != alone) return false;
        target = value;
        return true;
    });
}

CLI::Option* CheckedOptions::Word(const std::string& name, std::string& target, const std::vector<std::string>& words,
                                  const std::string& typeName, const std::string& help) {
    const std::string needs = fmt::format("one of {}", fmt::join(words, ", "));
    // `words` is copied into the check, since the caller's list may be a temporary that is gone
    // before the parse runs.
    return Add(name, typeName, help, needs, [&target, words](const std::string& text) {
        if (std::find(words.begin(), words.end(), text) == words.end()) return false;
        target = text;
        return true;
    });
}

std::string CheckedOptions::Explain(const CLI::ParseError& error) const {
    const std::string message = error.what();
    for (const auto& [name, sentence] : sentences) {
        // Ours, or the parser's own word that the option came without its value.
        if (message == sentence || message.rfind(name + ":", 0) == 0) return sentence;
    }
    return message;
}
