#include "engine/actions/Repeat.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-9;
}

void Repeat::start(Node* target) {
    Action::start(target);
    rounds_ = 0;
    done_ = !inner_ || times_ == 0;
    current_ = inner_ ? inner_->clone() : nullptr;
    currentStarted_ = false;
}

double Repeat::step(double dt) {
    if (done_) return dt;
    const bool wasRunning = target_ && target_->isRunning();
    for (;;) {
        if (!currentStarted_) {
            currentStarted_ = true;
            current_->start(target_);
        }
        const double left = current_->step(dt);
        if (!current_->isDone()) return 0.0;
        ++rounds_;
        if ((times_ >= 0 && rounds_ >= times_) || (wasRunning && !target_->isRunning())) {
            done_ = true;
            return left;
        }
        // The round's copy starts over (every action starts afresh), rather than a new copy a round.
        currentStarted_ = false;
        const bool tookNoTime = left >= dt - kEpsilon;
        // A round that takes no time runs once a frame when repeated forever.
        if ((tookNoTime && times_ < 0) || (!tookNoTime && left <= kEpsilon)) return 0.0;
        dt = left;
    }
}

RefPtr<Action> Repeat::clone() const { return makeRef<Repeat>(inner_ ? inner_->clone() : nullptr, times_); }

}  // namespace engine
