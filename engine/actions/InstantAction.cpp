#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;  // first: the call may stop this very action
        // Copies: the call may drop this action.
        if (fn_) {
            const auto fn = fn_;
            fn(target_);
        } else if (call_) {
            const auto call = call_;
            call();
        }
    }
    return dt;
}

RefPtr<Action> InstantAction::clone() const {
    return fn_ ? makeRef<InstantAction>(fn_) : makeRef<InstantAction>(call_);
}

}  // namespace engine
