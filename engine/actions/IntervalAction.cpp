#include "engine/actions/IntervalAction.h"

#include <algorithm>

namespace engine {

namespace {
// 1/60 s added six times must complete a 0.1 s action.
constexpr double kEpsilon = 1e-9;
}  // namespace

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0.0 || elapsed_ + kEpsilon >= duration_) {
        update(1.f);
        done_ = true;
        return std::max(0.0, elapsed_ - std::max(duration_, 0.0));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0;
}

}  // namespace engine
