#pragma once
// Integer settings by name that survive a restart (options, quality, sound on/off), kept as one small
// JSON object. Every change is written at once: the file is tiny and a crash then loses nothing.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class StoredSettings {
  public:
    // Reads `file` if it exists. A damaged file reads as empty, is reported once and is left as it is
    // until a value is set; it is then kept beside the new file as "<name>.damaged".
    explicit StoredSettings(std::filesystem::path file);

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Writes the file atomically; false if it could not, with a console line (once while it keeps failing).
    bool Save();

    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, int32_t, std::less<>> values_;
    bool damaged_ = false;
};

}  // namespace engine
