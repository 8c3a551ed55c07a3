#include "engine/io/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// Leaves room for an extension and the temporary-file suffix within the usual 255-byte name limit.
constexpr std::size_t kMaxKeyLength = 200;

std::filesystem::path FromEnvironment() {
    if (const char* dir = std::getenv("NOCHE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "noche";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "noche";
    // No home at all (a bare service account): the working directory is the only place left.
    return std::filesystem::path("noche-data");
}

}  // namespace

DataDirectory::DataDirectory(std::optional<std::filesystem::path> dir) : given_(std::move(dir)) {}

const std::filesystem::path& DataDirectory::Path() const {
    if (!chosen_) {
        chosen_ = given_ ? *given_ : FromEnvironment();
        std::error_code ec;
        std::filesystem::create_directories(*chosen_, ec);
        if (ec) Log::Error("cannot create the data directory '" + chosen_->string() + "': " + ec.message());
        // A run killed in the middle of a save leaves its temporary behind; nothing else would clear it.
        else RemoveStaleTemporaries(*chosen_);
    }
    return *chosen_;
}

StoredSettings& DataDirectory::Settings() {
    if (!settings_) settings_ = std::make_unique<StoredSettings>(Path() / "settings.json");
    return *settings_;
}

bool DataDirectory::IsValidFileKey(std::string_view key) {
    const char* why = nullptr;
    if (key.empty())
        why = "it is empty";
    else if (key.size() > kMaxKeyLength)
        why = "it is too long";
    else if (key.front() == '.')
        why = "it begins with '.'";
    else if (key.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        why = "it contains a path separator or NUL";
    if (!why) return true;
    std::string shown(key.substr(0, 40));
    for (char& c : shown)
        if (c == '\0') c = '?';
    Log::Warning("refused data file key '" + shown + "': " + why);
    return false;
}

}  // namespace engine
