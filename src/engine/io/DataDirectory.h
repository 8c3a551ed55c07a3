#pragma once
// The per-user directory where the game keeps what survives a restart.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataDirectory {
  public:
    // The directory, created on first use. Chosen, in order, from SetOverride (the command line's
    // --data-dir), the environment variable NOCHE_DATA_DIR, $XDG_DATA_HOME/noche, $HOME/.local/share/noche.
    static std::filesystem::path Path();
    static void SetOverride(const std::filesystem::path& dir);
    // Forgets the override and the chosen directory, so the next Path() chooses again.
    static void ResetForTests();

    // A key names one file directly inside the directory. Refuses (false, one console line) keys that
    // could leave it or hide in it: empty, ".", "..", a leading '.', '/', '\\', NUL or an over-long key.
    static bool IsValidFileKey(std::string_view key);

  private:
    static std::optional<std::filesystem::path>& Override();
    static std::optional<std::filesystem::path>& Chosen();
};

}  // namespace engine
