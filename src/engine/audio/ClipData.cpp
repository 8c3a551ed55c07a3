/*
 * Finds the file behind a clip, reads its header once and decodes its samples on request. Of
 * builds a key, looks in the cache and on a miss reads the clip's own file or the one Find picks
 * through the manifests. Decode goes the other way, from a header's address back to its file. One
 * process-wide cache, guarded by its mutex, holds what they share.
 */
#include "engine/audio/ClipData.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFileBytes = 256u << 20;

// Manifest and Find touch the cache without locking, so their caller must hold the mutex.
struct Cache {
    std::mutex mutex;
    std::vector<std::filesystem::path> dirs;
    // Each header sits behind a pointer of its own and is not erased here, so the references Of
    // returns stay good and its address can serve as a key.
    std::map<std::string, std::unique_ptr<AudioData>> data;  // by file, or by name for clips without one
    std::map<const AudioData*, std::filesystem::path> files;  // where each header above was read
    std::string key;  // the last key looked up, its room kept for the next
    std::map<std::filesystem::path, nlohmann::json> manifests;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// The outcome is kept even when the file is absent or malformed, as an empty object, so a folder's
// manifest is read and warned about at most once. A manifest that appears later is not noticed.
const nlohmann::json& Manifest(Cache& c, const std::filesystem::path& dir) {
    auto it = c.manifests.find(dir);
    if (it != c.manifests.end()) return it->second;
    nlohmann::json clips = nlohmann::json::object();
    if (auto bytes = ReadWholeFile(dir / "manifest.json", 16u << 20)) {
        const auto* p = reinterpret_cast<const char*>(bytes->data());
        // With exceptions off, a syntax error gives a discarded value, which is not an object and
        // so falls to the warning.
        auto j = nlohmann::json::parse(p, p + bytes->size(), nullptr, false);
        if (j.is_object() && j.contains("clips") && j["clips"].is_object())
            clips = j["clips"];
        else
            Log::Warning("Audio: " + (dir / "manifest.json").string() + " is not a sound manifest; ignored");
    }
    return c.manifests.emplace(dir, std::move(clips)).first->second;
}

std::optional<std::filesystem::path> Find(Cache& c, const std::string& name) {
    std::vector<std::filesystem::path> dirs = c.dirs;
#ifdef NOCHE_BUILT_SOUNDS_DIR
    dirs.emplace_back(NOCHE_BUILT_SOUNDS_DIR);
#endif
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    for (const auto& dir : dirs) {
        const nlohmann::json& clips = Manifest(c, dir);
        if (auto it = clips.find(name); it != clips.end() && it->is_string()) {
            const std::filesystem::path file = dir / std::filesystem::path(it->get<std::string>());
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
        for (const char* ext : {".flac", ".wav", ".ogg"}) {
            const std::filesystem::path file = dir / (name + ext);
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

}  // namespace

const AudioData& ClipData::Of(const AudioClip& clip) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Built in a kept string: every play looks its clip up.
    c.key.assign(clip.file() ? "file:" : "name:");
    // The prefix keeps a clip named like another clip's file path from sharing its entry.
    c.key += clip.file() ? clip.file()->native() : clip.name();
    if (auto it = c.data.find(c.key); it != c.data.end()) return *it->second;
    const std::string key = c.key;

    auto data = std::make_unique<AudioData>();
    const std::optional<std::filesystem::path> file = clip.file() ? clip.file() : Find(c, clip.name());
    if (!file) {
        Log::Warning("Audio: no sound file for clip \"" + clip.name() + "\"; it plays silent");
    } else {
        std::string error;
        auto bytes = ReadWholeFile(*file, kMaxFileBytes, &error);
        if (!bytes || !ReadAudioHeader(*bytes, *data, &error)) {
            *data = AudioData{};
            Log::Warning("Audio: clip \"" + clip.name() + "\" (" + file->filename().string() + "): " + error +
                         "; it plays silent");
        } else {
            // Recorded only when the header was read, so Decode finds no file for a clip that
            // failed here.
            c.files.emplace(data.get(), *file);
        }
    }
    return *c.data.emplace(key, std::move(data)).first->second;
}

bool ClipData::Decode(const AudioData& header, AudioData& out) {
    out = AudioData{};
    if (!header.samples.empty()) {
        out = header;
        return true;
    }
    std::filesystem::path file;
    {
        Cache& c = TheCache();
        std::lock_guard lock(c.mutex);
        auto it = c.files.find(&header);
        // A header with no known file succeeds only if it is empty: silence decodes to silence.
        if (it == c.files.end()) return header.empty();
        // The path is copied out so that the slow read and decode below run without the lock.
        file = it->second;
    }
    std::string error;
    auto bytes = ReadWholeFile(file, kMaxFileBytes, &error);
    if (!bytes || !DecodeAudio(*bytes, out, &error)) {
        out = AudioData{};
        Log::Warning("Audio: " + file.filename().string() + ": " + error + "; it plays silent");
        return false;
    }
    return true;
}

void ClipData::AddSoundsDir(std::filesystem::path dir) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (std::find(c.dirs.begin(), c.dirs.end(), dir) == c.dirs.end()) c.dirs.push_back(std::move(dir));
}

std::vector<std::filesystem::path> ClipData::SoundsDirs() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.dirs;
}

}  // namespace engine
