/*
 * Appends a run's events to one log file shared by the whole process. Open and Close change the
 * handle in a single State, Emit formats a line and writes it if a log is open, and Follow feeds a
 * world's link events into Emit. The handle is used only under the State's mutex.
 */
#include "engine/app/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Links.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
};

State& TheLog() {
    static State s;
    return s;
}

// Assigning one of these from the fields would overwrite the value FormatLine has already set.
bool Reserved(const std::string& key) {
    return key == "t" || key == "frame" || key == "ev";
}

}  // namespace

bool EventLog::Open(const std::filesystem::path& path, std::string* error) {
    State& s = TheLog();
    std::lock_guard lock(s.mutex);
    // The old log is closed first, so when the new one cannot be opened no log is open at all.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        if (error) *error = "cannot write the event log '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    s.path = path.string();
    return true;
}

void EventLog::Close() {
    State& s = TheLog();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool EventLog::IsOpen() {
    State& s = TheLog();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

std::string EventLog::FormatLine(double unscaledTime, std::int64_t frame, std::string_view ev,
                                 const nlohmann::json& fields) {
    // The ordered kind keeps insertion order, which puts t, frame and ev in front.
    nlohmann::ordered_json line;
    line["t"] = std::round(unscaledTime * 1000.0) / 1000.0;
    line["frame"] = frame;
    line["ev"] = std::string(ev);
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!Reserved(it.key())) line[it.key()] = nlohmann::ordered_json(it.value());
    } else if (!fields.is_null()) {
        // A bare value such as 5 is kept under "value"; null, the default, adds nothing.
        line["value"] = nlohmann::ordered_json(fields);
    }
    // Console lines may carry bytes from foreign files: replace what is not UTF-8 instead of throwing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::Emit(const World& world, std::string_view ev, nlohmann::json fields) {
    State& s = TheLog();
    {
        // This early test spares the formatting when no log is open. The lock is let go meanwhile,
        // so the handle has to be tested again before the write.
        std::lock_guard lock(s.mutex);
        if (!s.file) return;
    }
    std::string line =
        FormatLine(world.time().unscaledTimeAsDouble(), world.time().frameCount(), ev, fields) + "\n";
    std::lock_guard lock(s.mutex);
    if (!s.file) return;
    if (std::fwrite(line.data(), 1, line.size(), s.file) != line.size() || std::fflush(s.file) != 0) {
        // Not through Log: its sink would come straight back here.
        std::fprintf(stderr, "error: writing the event log '%s' failed: %s; the log stops here\n",
                     s.path.c_str(), std::strerror(errno));
        // With the handle cleared, later calls return early and the error is printed once, not for
        // each event.
        std::fclose(s.file);
        s.file = nullptr;
    }
}

void EventLog::Follow(World& world) {
    world.events()
        .On<LinkRequested>([&world](const LinkRequested& e) {
            Emit(world, "link", {{"url", std::string(e.url)}, {"opened", e.opened}});
        })
        .Release();
}

}  // namespace engine
