// engine/audio/AudioClipCache.cpp — the cache file: a header with the key, then every set-up with
// its clips' samples as they are in memory.
#include "engine/audio/AudioClipCache.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

// Bumped whenever the synthesiser's output or the stored form changes, so that clips kept by an older
// game are made anew.
constexpr std::uint32_t SynthesisRevision = 3;
constexpr char Magic[8] = {'S', 'P', 'L', 'C', 'L', 'I', 'P', 'S'};
constexpr const char* FileName = "audio_clips.bin";

std::filesystem::path& TheFolder() {
    static std::filesystem::path folder;
    return folder;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// After a short write `ok` stays false and later writes are skipped, so a caller can write
// everything and test it once at the end. Values go out as their bytes in memory, in the machine's
// own byte order.
class Writer {
public:
    explicit Writer(std::FILE* f) : file(f) {}
    bool ok = true;
    void Bytes(const void* data, std::size_t size) { ok = ok && std::fwrite(data, 1, size, file) == size; }
    template <class T>
    void Value(T value) { Bytes(&value, sizeof value); }
    void Text(const std::string& text) {
        Value(static_cast<std::uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }

private:
    std::FILE* file;
};

// The counterpart of Writer: a short read clears `ok` for good and turns the remaining reads into
// no-ops, so callers must test it before they trust a result.
class Reader {
public:
    explicit Reader(std::FILE* f) : file(f) {}
    bool ok = true;
    void Bytes(void* data, std::size_t size) { ok = ok && std::fread(data, 1, size, file) == size; }
    template <class T>
    T Value() {
        // Zeroed first, so that a read skipped after a failure gives 0 and not an indeterminate
        // value.
        T value{};
        Bytes(&value, sizeof value);
        return value;
    }
    // Counts and lengths are checked against what a real library can hold before anything is
    // allocated, so a damaged file cannot ask for gigabytes.
    std::uint32_t Count(std::uint32_t most) {
        const auto n = Value<std::uint32_t>();
        if (n > most) ok = false;
        // Zero after any failure, so that containers sized by it stay empty and loops over them do
        // not run.
        return ok ? n : 0;
    }
    std::string Text() {
        std::string text(Count(4096), '\0');
        Bytes(text.data(), text.size());
        return text;
    }

private:
    std::FILE* file;
};

// Limits the set-ups in a list and also the clips in one set-up.
constexpr std::uint32_t MostSetups = 1024;
constexpr std::uint32_t MostFrames = 600 * AudioClip::SampleRate;  // ten minutes a clip

// The file holds no field tags, so ReadSetups has to read exactly these fields in this order and
// with these types; change both together.
void WriteSetups(Writer& w, const std::vector<AudioSetup>& setups) {
    w.Value(static_cast<std::uint32_t>(setups.size()));
    for (const AudioSetup& setup : setups) {
        w.Text(setup.Type);
        w.Value(setup.Volume);
        w.Value(static_cast<std::uint32_t>(setup.Clips.size()));
        for (const AudioClipRef& clip : setup.Clips) {
            w.Text(clip->Name());
            w.Value(static_cast<std::uint32_t>(clip->Channels()));
            w.Value(static_cast<std::uint32_t>(clip->Frames()));
            // The byte count is not stored. The reader derives it from channels and frames, which
            // works because AudioClip keeps whole frames only: 100 stereo frames are 200 values,
            // or 400 bytes.
            w.Bytes(clip->Data(), clip->Pcm().size() * sizeof(std::int16_t));
        }
    }
}

// The result counts only while `r.ok` still holds, since a failure can leave an empty or partly
// filled list; Load tests it after both lists.
std::vector<AudioSetup> ReadSetups(Reader& r) {
    std::vector<AudioSetup> setups(r.Count(MostSetups));
    for (AudioSetup& setup : setups) {
        setup.Type = r.Text();
        setup.Volume = r.Value<float>();
        setup.Clips.resize(r.Count(MostSetups));
        for (AudioClipRef& clip : setup.Clips) {
            std::string name = r.Text();
            const auto channels = r.Value<std::uint32_t>();
            if (channels != 1 && channels != 2) r.ok = false;
            // A bad channel count has cleared `ok` by now, which makes this size zero, so nothing
            // is allocated from it.
            std::vector<std::int16_t> pcm(static_cast<std::size_t>(r.Count(MostFrames)) * (r.ok ? channels : 0));
            r.Bytes(pcm.data(), pcm.size() * sizeof(std::int16_t));
            // Tested before the clip is made, because AudioClip throws on a channel count other
            // than 1 or 2; this way damage ends as a failed load.
            if (!r.ok) return {};
            clip = std::make_shared<AudioClip>(std::move(name), static_cast<int>(channels), std::move(pcm));
        }
    }
    return setups;
}

}  // namespace

void AudioClipCache::SetFolder(std::filesystem::path folder) { TheFolder() = std::move(folder); }
const std::filesystem::path& AudioClipCache::Folder() { return TheFolder(); }

std::uint64_t AudioClipCache::KeyOf(std::string_view text) {
    // 64-bit FNV-1a: stable across builds and machines, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull ^ SynthesisRevision;
    for (const char c : text) {
        // Through unsigned char, so that bytes above 127 hash alike whether plain char is signed
        // or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<AudioLibrary> AudioClipCache::Load(std::uint64_t key) {
    if (Folder().empty()) return std::nullopt;
    const std::filesystem::path path = Folder() / FileName;
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    Reader r(file.get());
    char magic[sizeof Magic] = {};
    r.Bytes(magic, sizeof magic);
    const bool isOurs = r.ok && std::memcmp(magic, Magic, sizeof Magic) == 0;
    // A differing key is not treated as damage: the file stays where it is until Store replaces
    // it.
    if (isOurs && r.Value<std::uint64_t>() != key) return std::nullopt;  // other recipes: made anew
    AudioLibrary library;
    if (isOurs) {
        library.Music = ReadSetups(r);
        library.Sounds = ReadSetups(r);
    }
    // Bytes left over after the second list count as damage, just as missing ones do.
    if (isOurs && r.ok && std::fgetc(file.get()) == EOF) return library;
    Log::Warning("AudioClipCache: {} is damaged; the clips are made anew", path.string());
    // Closed before the removal, since some systems refuse to delete an open file.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return std::nullopt;
}

bool AudioClipCache::Store(std::uint64_t key, const AudioLibrary& library) {
    if (Folder().empty()) return false;
    const std::filesystem::path path = Folder() / FileName;
    // Written beside and renamed over the old file, so that a reader never sees half a file.
    const std::filesystem::path partial = path.string() + ".partial";
    bool isWritten = false;
    if (File file(std::fopen(partial.c_str(), "wb"), &std::fclose); file) {
        Writer w(file.get());
        w.Bytes(Magic, sizeof Magic);
        w.Value(key);
        WriteSetups(w, library.Music);
        WriteSetups(w, library.Sounds);
        // Closed by hand because buffered data may reach the disk only now, and the deleter would
        // discard a failure such as a full disk. If a write has already failed, the file is not
        // released and its owner closes it.
        isWritten = w.ok && std::fclose(file.release()) == 0;
    }
    std::error_code error;
    if (isWritten) std::filesystem::rename(partial, path, error);
    if (isWritten && !error) return true;
    // Reached when writing or renaming failed; the outcome of this clean-up does not matter, so
    // `error` is simply reused.
    std::filesystem::remove(partial, error);
    Log::Warning("AudioClipCache: cannot write {}", path.string());
    return false;
}
