#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Console lines are checked through LogCapture; keep the test output readable.
    engine::Log::SetConsoleEcho(false);
    // Whatever reads saved settings without a test directory of its own (a camera look, a music
    // switch) reads a fresh one, never the player's.
    const std::filesystem::path datos =
        std::filesystem::temp_directory_path() / ("noche-tests-" + std::to_string(::getpid()));
    ::setenv("NOCHE_DATA_DIR", datos.c_str(), 1);
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(datos, ec);
    return status;
}
