// engine/render/Screenshot.cpp — back buffer to PNG through stb's writer.
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct State {
    bool available = false;
    bool pending = false;
    std::string path;
    std::function<void(bool)> done;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> row;
};

State& S() {
    static State state;
    return state;
}

// Encodes into the file through our own handle, so that a failure can say why: the system's
// reason for a file that cannot be opened or written, empty when it was written.
std::string WritePng(const std::string& path, int width, int height, const unsigned char* pixels, int stride) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const auto write = [](void* context, void* data, int size) {
        std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
    };
    const bool encoded = stbi_write_png_to_func(write, file, width, height, 4, pixels, stride) != 0;
    errno = 0;
    const bool written = !std::ferror(file);
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && written && closed) return {};
    // No half-written picture left behind; only an ordinary file is ours to remove (the path
    // may name a device such as /dev/full).
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    if (!encoded) return "the picture could not be encoded";
    return std::strerror(writeError != 0 ? writeError : errno != 0 ? errno : EIO);
}

void Finish(bool ok) {
    State& s = S();
    s.pending = false;
    auto done = std::move(s.done);
    s.done = nullptr;
    if (done) done(ok);
}

}  // namespace

void Screenshot::Request(std::string path, std::function<void(bool)> done) {
    State& s = S();
    if (!s.available) {
        Log::Error("Screenshot: no window to capture, {} not written", path);
        if (done) done(false);
        return;
    }
    if (s.pending) Finish(false);
    s.path = std::move(path);
    s.done = std::move(done);
    s.pending = true;
}

bool Screenshot::IsPending() { return S().pending; }

void Screenshot::SetAvailable(bool available) {
    S().available = available;
    if (!available && S().pending) Finish(false);
}

void Screenshot::CapturePass(int width, int height) {
    State& s = S();
    if (!s.pending || !s.available || width <= 0 || height <= 0) return;
    const size_t stride = static_cast<size_t>(width) * 4;
    s.pixels.resize(stride * height);
    s.row.resize(stride);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.pixels.data());
    // GL reads bottom row first; PNG rows go top down.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = &s.pixels[static_cast<size_t>(y) * stride];
        unsigned char* bottom = &s.pixels[static_cast<size_t>(height - 1 - y) * stride];
        std::memcpy(s.row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, s.row.data(), stride);
    }
    for (size_t i = 3; i < s.pixels.size(); i += 4) s.pixels[i] = 255;  // the window shows no transparency
    const std::string error = WritePng(s.path, width, height, s.pixels.data(), static_cast<int>(stride));
    if (error.empty()) {
        Log::Info("Screenshot: {} ({}x{})", s.path, width, height);
    } else {
        Log::Error("Screenshot: cannot write {}: {}", s.path, error);
    }
    Finish(error.empty());
}
