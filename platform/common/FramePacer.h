#pragma once
// Turns the display's frame times into the engine's fixed steps of 1/60 s. Displays at 90 or
// 120 Hz step every second or third frame, and the game never runs ahead of real time by more
// than half a step. A slow frame (a screen loading its images on a busy phone) is caught up
// whole, so game time keeps real time and a touch made meanwhile lands in the step of its
// moment; after a longer stall (the app was away, the process was stopped) it catches up a few
// steps only.
#include <cstdint>

namespace platform {

class FramePacer {
public:
    static constexpr std::int64_t kStepNanos = 16'666'667;
    /// The steps caught up after a stall longer than kLongestSlowFrameNanos.
    static constexpr int kMaxCatchUp = 4;
    /// The longest time between two frames that is still game time.
    static constexpr std::int64_t kLongestSlowFrameNanos = 2'000'000'000;

    /// The steps due at this frame time (monotonic nanoseconds). The first call, and the first
    /// after restart(), only takes the time.
    int stepsDue(std::int64_t frameTimeNanos);
    /// Forget the last frame time (the loop stood still, e.g. in the background).
    void restart() { started_ = false; }
    /// How long after the last frame time the next step falls due (0 when one is due already):
    /// a loop that paces itself sleeps that long.
    [[nodiscard]] std::int64_t nanosUntilNextStep() const;
    /// How far the last frame time is past the end of the last step due (negative when short of
    /// it, by at most half a step): steps end on a grid of 1/60 s from the first frame time.
    [[nodiscard]] std::int64_t nanosPastLastStep() const { return pending_; }

private:
    bool started_ = false;
    std::int64_t last_ = 0;
    std::int64_t pending_ = 0;
};

}  // namespace platform
