// The window's frame pacing, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FramePacer.h"

using engine::FramePacer;
using engine::VsyncWatch;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames that each take `work[i]` seconds (the last one repeating) and returns when each started.
std::vector<double> Starts(FramePacer& pacer, double t0, const std::vector<double>& work, int frames) {
    std::vector<double> starts{t0};
    pacer.Start(t0);
    double start = t0;
    for (int i = 0; i < frames; ++i) {
        const double done = start + work[std::min<std::size_t>(static_cast<std::size_t>(i), work.size() - 1)];
        start = pacer.FrameDone(done);
        EXPECT_GE(start, done) << "frame " << i << " would start before the last one ended";
        starts.push_back(start);
    }
    return starts;
}

}  // namespace

TEST(FramePacerTest, QuickFramesKeepToTheGridWithoutDrift) {
    FramePacer pacer(kFrame);
    // Ten minutes at 60 a second, frames of 5 ms with a little jitter.
    const auto starts = Starts(pacer, 1000.0, {0.005, 0.0071, 0.0042, 0.0163}, 36000);
    for (std::size_t k = 0; k < starts.size(); k += 997)
        EXPECT_NEAR(starts[k], 1000.0 + static_cast<double>(k) * kFrame, 1e-6) << "frame " << k;
    EXPECT_NEAR(starts.back(), 1000.0 + 600.0, 1e-6);
}

TEST(FramePacerTest, ALateFrameOrAStallStartsTheNextAtOnceWithoutABurst) {
    struct Case {
        const char* what;
        double late;           // how long the second frame took
        double thirdStartsAt;  // from the first frame's start
    } cases[] = {
        // Late by less than a frame: the next starts at once and the grid holds.
        {"a frame of 25 ms", 0.025, 3 * kFrame},
        // A stall: the frames it swallowed are dropped, and the pace starts again from its end.
        {"a stall of half a second", 0.5, kFrame + 0.5 + kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kFrame);
        const auto starts = Starts(pacer, 0.0, {0.004, c.late, 0.004}, 8);
        EXPECT_NEAR(starts[1], kFrame, 1e-9);
        EXPECT_NEAR(starts[2], kFrame + c.late, 1e-9) << "starts as soon as the late frame ends";
        EXPECT_NEAR(starts[3], c.thirdStartsAt, 1e-9);
        for (std::size_t i = 4; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i] - starts[i - 1], kFrame, 1e-9) << "frame " << i;
    }
}

TEST(FramePacerTest, TheDisplayIsHoldingFramesUnlessMostOutrunItsRefresh) {
    struct Case {
        const char* what;
        std::vector<double> intervals;  // repeated
        bool holding;
    } cases[] = {
        {"frames at the refresh", {kFrame}, true},
        {"slow frames", {0.05}, true},
        {"a swap that returns at once", {0.001}, false},
        {"mostly at once, now and then a slow one", {0.001, 0.001, 0.001, 0.001, 0.03}, false},
        {"a little quicker than the refresh", {0.011}, false},
        {"every other frame quick", {0.002, kFrame * 1.5}, true},
        {"the refresh with a millisecond of jitter", {kFrame - 0.001, kFrame + 0.001}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VsyncWatch watch(kFrame);
        for (int i = 0; i < 5 * VsyncWatch::kBatch; ++i)
            watch.Frame(c.intervals[static_cast<std::size_t>(i) % c.intervals.size()]);
        EXPECT_EQ(watch.holding(), c.holding);
    }
    // Once outrun, it stays so even when frames slow down.
    VsyncWatch watch(kFrame);
    for (int i = 0; i < VsyncWatch::kBatch; ++i) watch.Frame(0.001);
    ASSERT_FALSE(watch.holding());
    for (int i = 0; i < 3 * VsyncWatch::kBatch; ++i) watch.Frame(kFrame);
    EXPECT_FALSE(watch.holding());
}
