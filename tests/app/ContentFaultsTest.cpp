// Every content file the game needs, under every kind of fault, stops start-up of the real
// executable with one line and exit code 1, or starts cleanly: never an abort, a crash or a hang.
// The table content_faults.tsv holds the expected outcome of each case (file, fault, exit code,
// the one line, with {content} for the content folder and {line} and {column} for where a file
// stops being JSON). A case whose outcome differs prints its row as it came out;
// SPLASHDOWN_FAULT_TABLE_OUT=FILE writes every row so, for review.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The files the game reads when it runs (the build lists and the piece catalogue are the track
// builder's input and stay behind in the source tree).
const char* const Files[] = {
    "Localization.json", "audio.json", "effects.json", "physics.json", "scoring.json", "skins.json", "tasks.json",
    "world.json", "settings/ab_test.json", "settings/bot.json", "settings/decisions.json", "settings/game_settings.json", "settings/opponent_controller.json",
    "settings/physics_character.json", "settings/player_controller.json", "settings/publishing.json",
    "settings/slide_elements.json", "settings/track_controller.json", "settings/tutorial.json", "settings/upgrades.json",
    "settings/opponents/default.json", "settings/opponents/level01.json", "settings/opponents/level02.json",
    "settings/opponents/level03.json", "tracks/01.track.json", "tracks/02.track.json", "tracks/03.track.json",
    "tracks/04.track.json", "tracks/05.track.json", "tracks/06.track.json", "tracks/07.track.json",
    "tracks/08.track.json",
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The first value (depth first, in document order) that passes the test.
json* FirstWhere(json& value, const std::function<bool(const json&)>& test) {
    if (test(value)) return &value;
    if (value.is_structured()) {
        for (auto& child : value) {
            if (json* found = FirstWhere(child, test)) return found;
        }
    }
    return nullptr;
}

// A number written as the given text in place of the document's first number.
std::optional<std::string> WithFirstNumber(json document, const std::string& text) {
    json* number = FirstWhere(document, [](const json& v) { return v.is_number(); });
    if (!number) return std::nullopt;
    *number = "@number@";
    std::string dumped = document.dump(1);
    dumped.replace(dumped.find("\"@number@\""), 10, text);
    return dumped;
}

using Fault = std::function<std::optional<std::string>(const std::string& text, const fs::path& file)>;

// Each fault gives the file's new text, or nothing when it does not apply to this file; the
// last three replace the file itself.
const std::vector<std::pair<std::string, Fault>>& Faults() {
    static const std::vector<std::pair<std::string, Fault>> faults = {
        {"missing", [](const std::string&, const fs::path& f) { fs::remove(f); return std::optional<std::string>(); }},
        {"empty", [](const std::string&, const fs::path&) { return std::optional<std::string>(""); }},
        {"truncated", [](const std::string& t, const fs::path&) { return std::optional(t.substr(0, t.size() / 2)); }},
        {"binary", [](const std::string&, const fs::path&) { return std::optional(std::string("\x7f" "ELF\x02\x01\x01\xff\xfe", 9)); }},
        {"list-at-top", [](const std::string&, const fs::path&) { return std::optional<std::string>("[]"); }},
        {"empty-object", [](const std::string&, const fs::path&) { return std::optional<std::string>("{}"); }},
        {"first-key-missing",
         [](const std::string& t, const fs::path&) {
             json j = json::parse(t);
             j.erase(j.begin());
             return std::optional(j.dump(1));
         }},
        {"first-key-wrong-type",
         [](const std::string& t, const fs::path&) {
             json j = json::parse(t);
             *j.begin() = j.begin()->is_string() ? json(0) : json("x");
             return std::optional(j.dump(1));
         }},
        {"unknown-key",
         [](const std::string& t, const fs::path&) {
             json j = json::parse(t);
             j["zzUnknown"] = 1;
             return std::optional(j.dump(1));
         }},
        {"number-1e999", [](const std::string& t, const fs::path&) { return WithFirstNumber(json::parse(t), "1e999"); }},
        {"number-2147483648", [](const std::string& t, const fs::path&) { return WithFirstNumber(json::parse(t), "2147483648"); }},
        {"number-negative", [](const std::string& t, const fs::path&) { return WithFirstNumber(json::parse(t), "-100"); }},
        {"list-of-a-million",
         [](const std::string& t, const fs::path&) -> std::optional<std::string> {
             json j = json::parse(t);
             json* list = FirstWhere(j, [](const json& v) { return v.is_array(); });
             if (!list) return std::nullopt;
             *list = "@list@";
             std::string dumped = j.dump(1);
             std::string million = "[0";
             for (int i = 1; i < 1000000; ++i) million += ",0";
             million += "]";
             dumped.replace(dumped.find("\"@list@\""), 8, million);
             return dumped;
         }},
        {"directory",
         [](const std::string&, const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
             return std::optional<std::string>();
         }},
        {"fifo",
         [](const std::string&, const fs::path& f) {
             fs::remove(f);
             mkfifo(f.c_str(), 0600);
             return std::optional<std::string>();
         }},
    };
    return faults;
}

struct Outcome {
    std::string file, fault;
    int exitCode = -1;
    std::string line;  // the one line on standard error; "(N lines)" when there are more or none

    std::string Row() const { return fmt::format("{}\t{}\t{}\t{}", file, fault, exitCode, line); }
};

// Applies the fault to a copy of the content and starts the game once, for one frame.
std::optional<Outcome> RunCase(const fs::path& shipped, const std::string& file, size_t faultIndex) {
    const auto& [name, fault] = Faults()[faultIndex];
    TempFolder copy, data;
    const fs::path content = copy / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    const fs::path target = content / file;
    const std::string text = Read(target);
    const bool replacesFile = name == "missing" || name == "directory" || name == "fifo";
    const std::optional<std::string> changed = fault(text, target);
    if (!replacesFile) {
        if (!changed) return std::nullopt;
        Write(target, *changed);
    }
    const ChildResult run =
        ChildProcess::Run(SPLASHDOWN_EXECUTABLE, {"--headless", "--frames", "1", "--data-dir", data.Path().string()},
                          {{"SPLASHDOWN_CONTENT_DIR", content.string()}}, std::chrono::seconds(60));
    Outcome outcome{file, name, run.timedOut ? -2 : run.signal ? 128 + run.signal : run.exitCode, {}};
    const std::vector<std::string> lines = run.ErrLines();
    outcome.line = lines.size() == 1 ? lines[0] : fmt::format("({} lines)", lines.size());
    for (size_t at; (at = outcome.line.find(content.string())) != std::string::npos;) {
        outcome.line.replace(at, content.string().size(), "{content}");
    }
    // Where a cut file ends depends on its text, which other changes move: the table keeps the
    // kind of fault, not its place.
    outcome.line = std::regex_replace(outcome.line, std::regex("at line [0-9]+, column [0-9]+: .*"), "at line {line}, column {column}");
    return outcome;
}

std::map<std::pair<std::string, std::string>, Outcome> ExpectedTable() {
    std::map<std::pair<std::string, std::string>, Outcome> table;
    std::ifstream in(SPLASHDOWN_FAULT_TABLE);
    for (std::string row; std::getline(in, row);) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream fields(row);
        Outcome o;
        std::string code;
        std::getline(fields, o.file, '\t');
        std::getline(fields, o.fault, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, o.line);
        o.exitCode = std::stoi(code);
        table[{o.file, o.fault}] = o;
    }
    return table;
}

TEST(ContentFaults, EveryFileUnderEveryFaultEndsInOneLineOrAStart) {
    const fs::path shipped = std::getenv("SPLASHDOWN_CONTENT_DIR");
    const auto expected = ExpectedTable();
    std::vector<std::future<std::optional<Outcome>>> runs;
    for (const char* file : Files) {
        for (size_t fault = 0; fault < Faults().size(); ++fault) {
            runs.push_back(std::async(std::launch::deferred, RunCase, shipped, file, fault));
        }
    }
    // A few cases at a time: each is a whole start-up of the game.
    std::vector<Outcome> outcomes;
    const size_t parallel = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 6);
    for (size_t begin = 0; begin < runs.size(); begin += parallel) {
        std::vector<std::future<std::optional<Outcome>>> batch;
        for (size_t i = begin; i < std::min(runs.size(), begin + parallel); ++i) {
            batch.push_back(std::async(std::launch::async, [&runs, i] { return runs[i].get(); }));
        }
        for (auto& b : batch) {
            if (std::optional<Outcome> o = b.get()) outcomes.push_back(std::move(*o));
        }
    }
    if (const char* out = std::getenv("SPLASHDOWN_FAULT_TABLE_OUT")) {
        std::ofstream table(out);
        for (const Outcome& o : outcomes) table << o.Row() << "\n";
    }
    for (const Outcome& o : outcomes) {
        EXPECT_TRUE(o.exitCode == 0 || o.exitCode == 1) << "an abort, a crash or a hang: " << o.Row();
        if (o.exitCode == 1) {
            EXPECT_EQ(o.line.rfind("[error] ", 0), 0u) << o.Row();
        }
        const auto row = expected.find({o.file, o.fault});
        if (row == expected.end()) {
            ADD_FAILURE() << "no row in the table for this case; it came out as\n" << o.Row();
            continue;
        }
        EXPECT_EQ(o.exitCode, row->second.exitCode) << o.Row();
        EXPECT_EQ(o.line, row->second.line) << o.Row();
    }
    EXPECT_EQ(outcomes.size(), expected.size()) << "rows for cases that no longer apply";
}

}  // namespace
