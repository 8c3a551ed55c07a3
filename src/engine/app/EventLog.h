#pragma once
// What happens in a run, one JSON object a line, for scenario tests and automated play:
//   {"t":12.34,"frame":617,"ev":"scene_loaded","scene":"Scene","build_index":2}
// t is the world's unscaled time in seconds (3 decimals), frame its frame count. Each line is flushed as
// it is written, so a run that crashes keeps everything up to the crash. Emitting while no log is open
// does nothing, so game code emits unconditionally.
//
// The log is a stream, not a saved file: it is written in place rather than through a temporary.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class World;

class EventLog {
  public:
    // Starts a new log at `path` (replacing an old one). False with the reason.
    static bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();

    // `fields` (an object) follow t, frame and ev; keys named t, frame or ev are dropped.
    static void Emit(const World& world, std::string_view ev, nlohmann::json fields = {});

    // Writes the engine's own events of `world` (links asked for) for as long as it lives. The runner
    // does it for its world; a test that reads those lines does it for its own.
    static void Follow(World& world);

    // The line Emit writes, without its newline.
    static std::string FormatLine(double unscaledTime, std::int64_t frame, std::string_view ev,
                                  const nlohmann::json& fields);
};

}  // namespace engine
