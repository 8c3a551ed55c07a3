// The console's sinks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

// Sinks may come and go while a line is written: the one that leaves still finishes, one taken away by
// another hears nothing more, and one added meanwhile hears from the next line on.
TEST(LogSinks, SinksComeAndGoWhileALineIsWritten) {
    std::vector<std::string> heard;
    int self = 0, other = 0, added = 0;
    self = Log::AddSink([&](LogLevel, std::string_view line) {
        heard.push_back("self " + std::string(line));
        Log::RemoveSink(self);
        Log::RemoveSink(other);
        added =
            Log::AddSink([&](LogLevel, std::string_view l) { heard.push_back("added " + std::string(l)); });
    });
    other =
        Log::AddSink([&](LogLevel, std::string_view line) { heard.push_back("other " + std::string(line)); });
    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(added);
    Log::Info("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"self one", "added two"}));
}
