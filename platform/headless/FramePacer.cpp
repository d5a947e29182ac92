#include "platform/headless/FramePacer.h"

#include <algorithm>

namespace platform {

int FramePacer::stepsDue(std::int64_t frameTimeNanos) {
    if (!started_) {
        started_ = true;
        last_ = frameTimeNanos;
        pending_ = 0;
        return 0;
    }
    // A clock that goes back counts as no time.
    pending_ += std::max<std::int64_t>(0, frameTimeNanos - last_);
    pending_ = std::min(pending_, kMaxCatchUp * kStepNanos);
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

}  // namespace platform
