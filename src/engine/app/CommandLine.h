#pragma once
// The executable's flags. The engine's own (--headless, --scene, --seed, --seconds, --fps, --input,
// --record, --events, --screenshot, --data-dir, --help) are built in; the game adds its own with a check
// for the value. Values come as "--flag value" or "--flag=value"; a flag may be given once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    std::filesystem::path file;
    double seconds = 0.0;
};

// What the engine's flags asked for.
struct RunOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::string> scene;
    std::uint32_t seed = 1;
    std::optional<double> seconds;
    double fps = 60.0;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> events;
    std::optional<ScreenshotRequest> screenshot;
    std::optional<std::filesystem::path> dataDir;
};

class CommandLine {
  public:
    // Empty for a good value, otherwise what is wrong with it ("expected a number").
    using Check = std::function<std::string(std::string_view value)>;

    CommandLine();

    void AddSwitch(std::string name, std::string help);
    void AddValue(std::string name, std::string valueName, std::string help, Check check = {});

    // The arguments after the program name. False with the reason for an unknown flag, a missing or bad
    // value, a flag given twice or a stray argument; what was parsed before stays readable.
    bool Parse(std::span<const std::string> args, std::string* error);
    bool Parse(int argc, const char* const* argv, std::string* error);

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    const RunOptions& options() const { return options_; }

    std::string Usage(std::string_view program = "noche") const;

    // Strict readers for flag values: the whole text, finite, no spaces.
    static std::optional<double> ParseNumber(std::string_view text);
    static std::optional<std::int64_t> ParseInteger(std::string_view text);

  private:
    struct Flag {
        std::string name;
        std::string valueName;  // empty for a switch
        std::string help;
        Check check;
        std::function<void(RunOptions&, std::string_view)> apply;  // engine flags only
    };
    void Add(Flag flag);
    const Flag* FindFlag(std::string_view name) const;

    std::vector<Flag> flags_;
    std::vector<std::pair<std::string, std::string>> given_;
    RunOptions options_;
};

}  // namespace engine
