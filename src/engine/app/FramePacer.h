#pragma once
// Frame pacing for a window whose display does not hold frames to its refresh (a virtual display, a
// driver that ignores the swap interval), or for a pace asked with --fps. Times are seconds on any
// steady clock; the pacer only does the arithmetic, the caller sleeps.
//
//   FramePacer pacer(1.0 / 60.0);
//   pacer.Start(now());
//   for (;;) { step(); sleepUntil(pacer.FrameDone(now())); }

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double interval) : interval_(interval > 0.0 ? interval : 1.0 / 60.0) {}

    double interval() const { return interval_; }
    // The first frame starts at `now`.
    void Start(double now) { next_ = now + interval_; }
    // A frame finished at `now`: the time the next one should start (never before `now`). Frames keep to
    // a fixed grid from Start, so the pace does not drift with how long each frame took. A frame late by
    // less than a frame starts at once and the grid stays; after a stall the grid starts again from now,
    // so the missed frames are dropped rather than run back to back.
    double FrameDone(double now) {
        double start = next_;
        if (now >= next_ + interval_) {
            start = now;
            next_ = now + interval_;
            return start;
        }
        if (now > start) start = now;
        next_ += interval_;
        return start;
    }

private:
    double interval_;
    double next_ = 0.0;
};

// Tells whether presenting a frame waits for the display. Fed the time between frames, it decides after
// a batch of frames: when most came clearly faster than the refresh, the display is not holding them.
// Slow frames decide nothing (a busy frame may miss the refresh either way).
class VsyncWatch {
public:
    explicit VsyncWatch(double refreshInterval) : refresh_(refreshInterval) {}

    // False once the frames were seen to outrun the display; it stays false.
    bool holding() const { return holding_; }
    // Returns holding().
    bool Frame(double secondsSinceLastFrame) {
        if (!holding_) return false;
        ++frames_;
        // A display that holds frames never lets two come much closer than its refresh.
        if (secondsSinceLastFrame < 0.75 * refresh_) ++fast_;
        if (frames_ == kBatch) {
            if (fast_ * 4 >= kBatch * 3) holding_ = false;
            frames_ = fast_ = 0;
        }
        return holding_;
    }

    static constexpr int kBatch = 10;

private:
    double refresh_;
    int frames_ = 0;
    int fast_ = 0;
    bool holding_ = true;
};

}  // namespace engine
