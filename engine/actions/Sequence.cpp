/*
 * Runs its children in order from index_, starting each only when its turn comes, so a "to" action
 * reads the value its predecessor left on the node.
 */
#include "engine/actions/Sequence.h"

#include "engine/scene/Node.h"

namespace engine {

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    currentStarted_ = false;
    done_ = false;
}

double Sequence::step(double dt) {
    if (done_) return dt;
    const bool wasRunning = target_ && target_->isRunning();
    while (index_ < actions_.size()) {
        const ActionPtr current = actions_[index_];
        if (!currentStarted_) {
            currentStarted_ = true;
            current->start(target_);
        }
        const double left = current->step(dt);
        if (!current->isDone()) return 0.0;
        ++index_;
        currentStarted_ = false;
        // With dt 0.1, a child that needed only 0.04 returns 0.06, which the next child receives
        // within this same step.
        dt = left;
        // A step that took the node out of the scene (remove self) ends the rest.
        if (wasRunning && !target_->isRunning()) index_ = actions_.size();
    }
    done_ = true;
    return dt;
}

RefPtr<Action> Sequence::clone() const { return makeRef<Sequence>(cloneAll(actions_)); }

}  // namespace engine
