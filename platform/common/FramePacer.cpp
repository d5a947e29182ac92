#include "platform/common/FramePacer.h"

#include <algorithm>

namespace platform {

int FramePacer::stepsDue(std::int64_t frameTimeNanos) {
    if (!started_) {
        started_ = true;
        last_ = frameTimeNanos;
        pending_ = 0;
        return 0;
    }
    // A clock that goes back counts as no time. The difference of two far-apart times does not
    // fit a signed 64-bit number, so it is taken unsigned.
    if (frameTimeNanos > last_) {
        const std::uint64_t elapsed = static_cast<std::uint64_t>(frameTimeNanos) - static_cast<std::uint64_t>(last_);
        const bool stoodStill = elapsed > static_cast<std::uint64_t>(kLongestSlowFrameNanos);
        pending_ += stoodStill ? kMaxCatchUp * kStepNanos : static_cast<std::int64_t>(elapsed);
    }
    pending_ = std::min(pending_, kLongestSlowFrameNanos);
    last_ = frameTimeNanos;
    int steps = 0;
    // A step is due once more than half of it has passed, so the display's frame jitter does not
    // drop steps; the remainder may go negative by up to half a step and is paid back later.
    while (pending_ > kStepNanos / 2) {
        pending_ -= kStepNanos;
        ++steps;
    }
    return steps;
}

std::int64_t FramePacer::nanosUntilNextStep() const {
    if (!started_) return 0;
    return std::max<std::int64_t>(0, kStepNanos / 2 + 1 - pending_);
}

}  // namespace platform
