/*
 * Steps each unfinished child with the same dt and is done when none remains, or when the target
 * leaves the running scene.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Spawn::start(Node* target) {
    Action::start(target);
    done_ = false;
    for (auto& a : actions_) a->start(target);
}

double Spawn::step(double dt) {
    if (done_) return dt;
    const bool wasRunning = target_ && target_->isRunning();
    double left = dt;
    bool allDone = true;
    for (const ActionPtr& a : actions_) {
        if (wasRunning && !target_->isRunning()) break;
        if (a->isDone()) continue;
        const double l = a->step(dt);
        // The smallest leftover belongs to the child that ran longest: 0.06 and 0.02 give 0.02.
        if (a->isDone()) left = std::min(left, l);
        else allDone = false;
    }
    if (wasRunning && !target_->isRunning()) allDone = true;
    if (!allDone) return 0.0;
    done_ = true;
    return left;
}

RefPtr<Action> Spawn::clone() const { return makeRef<Spawn>(cloneAll(actions_)); }

}  // namespace engine
