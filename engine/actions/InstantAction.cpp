#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;  // first: the call may stop this very action
        if (fn_) {
            const auto fn = fn_;
            fn(target_);
        }
    }
    return dt;
}

RefPtr<Action> InstantAction::clone() const { return makeRef<InstantAction>(fn_); }

}  // namespace engine
