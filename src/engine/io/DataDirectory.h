#pragma once
// The per-user directory where the game keeps what survives a restart. The runner makes one for its
// world (the world's services hold it); a test hands its world a directory of its own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/io/StoredSettings.h"

namespace engine {

class DataDirectory {
  public:
    // `dir` when given (the command line's --data-dir), else the environment variable NOCHE_DATA_DIR,
    // $XDG_DATA_HOME/noche, $HOME/.local/share/noche.
    explicit DataDirectory(std::optional<std::filesystem::path> dir = std::nullopt);
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    // The directory, created on first use.
    const std::filesystem::path& Path() const;
    // The game's settings, "settings.json" in the directory, opened on first use.
    StoredSettings& Settings();

    // A key names one file directly inside the directory. Refuses (false, one console line) keys that
    // could leave it or hide in it: empty, ".", "..", a leading '.', '/', '\\', NUL or an over-long key.
    static bool IsValidFileKey(std::string_view key);

  private:
    std::optional<std::filesystem::path> given_;
    mutable std::optional<std::filesystem::path> chosen_;
    std::unique_ptr<StoredSettings> settings_;
};

}  // namespace engine
