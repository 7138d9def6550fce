// engine/platform/Resources.cpp — finding, reading and parsing content files.
#include "engine/platform/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// nlohmann's texts start with "[json.exception.<kind>.<id>] "; the rest reads well on its own.
std::string_view Reason(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    const auto end = text.find("] ");
    return end == std::string_view::npos ? text : text.substr(end + 2);
}

// The parser's reason without its own position prefix ("parse error at line 1, column 2: ...").
std::string_view ParseReason(const nlohmann::json::parse_error& e) {
    const std::string_view text = Reason(e);
    const auto colon = text.find(": ");
    return colon == std::string_view::npos ? text : text.substr(colon + 2);
}

struct TextPosition {
    int line = 1;
    int column = 1;
};

// Line and column (both from 1) of the byte at a 1-based offset, as the parser counts it.
TextPosition PositionOf(std::string_view text, std::size_t byteOffset) {
    TextPosition position;
    const std::size_t end = std::min(byteOffset > 0 ? byteOffset - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Resources::ContentFolder() {
    if (const char* folder = std::getenv("SPLASHDOWN_CONTENT_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path(error) : executable.parent_path();
    // The build tree keeps content beside the executables; an installed game keeps it in
    // PREFIX/share/splashdown beside PREFIX/bin, wherever the prefix is.
    const std::filesystem::path beside = folder / "content";
    if (std::filesystem::is_directory(beside, error)) return beside;
    const std::filesystem::path installed = folder.parent_path() / "share" / "splashdown";
    if (std::filesystem::is_directory(installed, error)) return installed;
    return beside;  // neither: load errors name the folder of the build tree
}

std::filesystem::path Resources::PathOf(std::string_view name) {
    std::filesystem::path relative(name);
    if (!relative.has_extension()) relative += ".json";
    return ContentFolder() / relative;
}

ResourceResult<std::string> Resources::LoadText(std::string_view name) {
    if (!StaysInside(std::filesystem::path(name))) {
        return {std::nullopt, fmt::format("Resources: \"{}\" is not a resource name inside the content folder", name)};
    }
    const std::filesystem::path file = PathOf(name);
    // Opened without waiting, then checked: a pipe or a device in the content folder must not
    // hold start-up (a pipe blocks its reader until a writer comes).
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {std::nullopt, fmt::format("Resources: \"{}\" not found ({})", name, file.string())};
        return {std::nullopt, fmt::format("Resources: \"{}\" could not be opened ({}): {}", name, file.string(),
                                          std::strerror(errno))};
    }
    const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return {std::nullopt, fmt::format("Resources: \"{}\" is not a regular file ({})", name, file.string())};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes) {
        return {std::nullopt, fmt::format("Resources: \"{}\" is {} bytes; a content file may have at most {} ({})", name,
                                          info.st_size, MaxFileBytes, file.string())};
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            return {std::nullopt, fmt::format("Resources: \"{}\" could not be read ({}): {}", name, file.string(),
                                              got < 0 ? std::strerror(errno) : "it ended early")};
        }
        done += static_cast<std::size_t>(got);
    }
    return {std::move(text), {}};
}

ResourceResult<nlohmann::json> Resources::LoadJson(std::string_view name) {
    ResourceResult<std::string> text = LoadText(name);
    if (!text) return {std::nullopt, std::move(text.Error)};
    return ParseJson(*text.Value, name);
}

ResourceResult<nlohmann::json> Resources::ParseJson(std::string_view text, std::string_view name) {
    try {
        return {nlohmann::json::parse(text), {}};
    } catch (const nlohmann::json::parse_error& e) {
        const TextPosition at = PositionOf(text, e.byte);
        return {std::nullopt, fmt::format("Resources: \"{}\" is not valid JSON at line {}, column {}: {}", name,
                                          at.line, at.column, ParseReason(e))};
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999") is an out-of-range error, not a parse error.
        return {std::nullopt, fmt::format("Resources: \"{}\" is not valid JSON: {}", name, Reason(e))};
    }
}

std::string Resources::RecordError(std::string_view name, const nlohmann::json::exception& e) {
    return fmt::format("Resources: \"{}\": {}", name, Reason(e));
}
