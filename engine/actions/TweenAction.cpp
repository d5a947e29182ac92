/*
 * Calls begin_ on each start, so a repeated action measures from the node's value at that moment,
 * not from its first run.
 */
#include "engine/actions/TweenAction.h"

namespace engine {

void TweenAction::start(Node* target) {
    IntervalAction::start(target);
    apply_ = begin_ ? begin_(target) : Apply{};
}

void TweenAction::update(float t) {
    if (apply_ && target_) apply_(target_, t);
}

RefPtr<Action> TweenAction::clone() const { return makeRef<TweenAction>(duration_, begin_); }

}  // namespace engine
