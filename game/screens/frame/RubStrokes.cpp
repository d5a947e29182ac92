#include "game/screens/frame/RubStrokes.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace game {

void RubStrokes::moved(const engine::Touch& touch) {
    sameTouch_ = touch.serial == touch_;
    touch_ = touch.serial;
    travelled_ = touch.travelled;
}

int RubStrokes::strokes(bool inContact) {
    const bool arrived = !wasInContact_ || !sameTouch_;
    wasInContact_ = inContact;
    if (!inContact) return 0;
    const std::uint64_t frame = engine::Director::instance().frameCount();
    const bool firstOfFrame = frame != countedFrame_;
    countedFrame_ = frame;
    if (arrived) {
        carried_ = 0.f;
        return 1;
    }
    // Rounded to the nearest stroke, the rest carried: a finger that goes 6 px a move counts
    // one a move, whatever the rounding of its positions. A short move that counts one stroke
    // anyway owes at most half a stroke to the next.
    carried_ += travelled_;
    const int rounded = static_cast<int>(std::floor(carried_ / kStrokeLength + 0.5f));
    const int n = firstOfFrame ? std::max(1, rounded) : std::max(0, rounded);
    carried_ = std::max(carried_ - static_cast<float>(n) * kStrokeLength, -0.5f * kStrokeLength);
    return n;
}

}  // namespace game
