#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Console lines are checked through LogCapture; keep the test output readable.
    engine::Log::SetConsoleEcho(false);
    return RUN_ALL_TESTS();
}
