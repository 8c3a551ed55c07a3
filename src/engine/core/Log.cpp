#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool g_echo = true;
int g_nextId = 1;
// Sinks added while a line is being written wait here, so the list never grows under a running sink.
std::vector<Log::Entry>& Added() {
    static std::vector<Log::Entry> added;
    return added;
}
int g_writing = 0;
}  // namespace

std::vector<Log::Entry>& Log::Sinks() {
    static std::vector<Entry> sinks;
    return sinks;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (g_echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    // A sink may add or remove sinks while running: one removed is marked (id 0) and skipped, one
    // added runs from the next line on.
    auto& sinks = Sinks();
    ++g_writing;
    for (std::size_t i = 0; i < sinks.size(); ++i)
        if (sinks[i].id != 0) sinks[i].sink(level, line);
    if (--g_writing > 0) return;
    std::erase_if(sinks, [](const Entry& e) { return e.id == 0; });
    for (Entry& e : Added()) sinks.push_back(std::move(e));
    Added().clear();
}

int Log::AddSink(Sink sink) {
    int id = g_nextId++;
    (g_writing > 0 ? Added() : Sinks()).push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    if (id == 0) return;
    std::erase_if(Added(), [id](const Entry& e) { return e.id == id; });
    auto& s = Sinks();
    if (g_writing == 0) {
        std::erase_if(s, [id](const Entry& e) { return e.id == id; });
        return;
    }
    for (Entry& e : s)
        if (e.id == id) e.id = 0;
}

void Log::SetConsoleEcho(bool on) { g_echo = on; }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace engine
