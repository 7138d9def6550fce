// tools/track_builder/main.cpp — turns a track's build list into its stored track:
//   track_builder --pieces content/tracks/pieces.json --input content/tracks/01.build.json
//                 --output bin/content/tracks/01.track.json [--summary]
// The same inputs always give the same bytes. Exits with 1 and one line naming the file and
// the field when an input is faulty.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "race/slidekit/SlidePieceCatalog.h"
#include "race/slidekit/TrackBuildList.h"
#include "race/slidekit/TrackChainBuilder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Reads a piece catalogue and a build list as JSON, chains them into a track and writes that track
// out as JSON. Control runs straight through: the arguments fill one options value, Run loads the
// catalogue before the list because building needs both, and the finished track goes to the
// optional summary and then to disk. Each stage hands back an empty optional or false on failure,
// which stops the run and becomes the exit code.
struct Options {
    std::string pieces;
    std::string input;
    std::string output;
    bool summary = false;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // False for the last argument, so a trailing "--input" matches no branch and is refused
        // like an unknown word.
        const bool hasValue = i + 1 < argc;
        // The ++i consumes the value, whatever it looks like: "--input --summary" takes
        // "--summary" as the path. A repeated option keeps its last value.
        if (a == "--pieces" && hasValue) o.pieces = argv[++i];
        else if (a == "--input" && hasValue) o.input = argv[++i];
        else if (a == "--output" && hasValue) o.output = argv[++i];
        else if (a == "--summary") o.summary = true;
        else return std::nullopt;
    }
    if (o.pieces.empty() || o.input.empty() || o.output.empty()) return std::nullopt;
    return o;
}

// Prints its own message on failure, so callers just return without adding a second line.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fmt::print(stderr, "track_builder: {}: cannot be read\n", path);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        fmt::print(stderr, "track_builder: {}: not valid JSON ({})\n", path, e.what());
        return std::nullopt;
    }
}

// Writes beside the target and renames, so a failed run never leaves half a track behind.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    // The suffix goes after the full name, as in 01.track.json.part, which keeps both files in one
    // folder and the rename within one file system.
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may only show up here; testing the stream after the
        // flush also catches a failed open.
        if (!out.flush()) {
            fmt::print(stderr, "track_builder: {}: cannot be written\n", path);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, target, failure);
    if (failure) fmt::print(stderr, "track_builder: {}: cannot be written ({})\n", path, failure.message());
    return !failure;
}

// Needs at least one node distance, since back() gives the total length, and each piece's
// FirstNode must be a valid index into the distances.
void PrintSummary(const StoredTrack& track) {
    fmt::print("{}: {} nodes, {:.0f} units, entrance at node {}\n", track.Name, track.Nodes.size(), track.NodeDistances.back(),
               track.EntranceNode);
    for (const StoredPiece& p : track.Pieces)
        fmt::print("  {:>5} .. {:>5}  {:7.1f}  {}{}\n", p.FirstNode, p.LastNode, track.NodeDistances[static_cast<size_t>(p.FirstNode)],
                   p.Recipe.Name, p.MirrorX ? " (mirrored)" : "");
}

int Run(const Options& o) {
    std::string error;
    const auto piecesJson = ReadJson(o.pieces);
    if (!piecesJson) return 1;
    const auto catalog = SlidePieceCatalog::FromJson(*piecesJson, error);
    if (!catalog) {
        fmt::print(stderr, "track_builder: {}: {}\n", o.pieces, error);
        return 1;
    }
    const auto listJson = ReadJson(o.input);
    if (!listJson) return 1;
    const auto list = TrackBuildList::FromJson(*listJson, error);
    // A list that failed to parse skips the build and leaves its message in error, so the branch
    // below reports both kinds of failure against the input file.
    const auto track = list ? TrackChainBuilder::Build(*list, *catalog, error) : std::nullopt;
    if (!track) {
        fmt::print(stderr, "track_builder: {}: {}\n", o.input, error);
        return 1;
    }
    if (o.summary) PrintSummary(*track);
    return WriteFile(o.output, track->ToJson()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        fmt::print(stderr, "usage: track_builder --pieces FILE --input FILE --output FILE [--summary]\n");
        // 2 marks a wrong command line, apart from the 1 of a failed run.
        return 2;
    }
    Log::SetConsoleThreshold(LogLevel::Warning);
    const int result = Run(*options);
    World::Clear();
    return result;
}
