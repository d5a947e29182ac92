#pragma once
// An action that does one thing on its first step and is done (call-backs, remove self).
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class InstantAction : public Action {
public:
    explicit InstantAction(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    std::function<void(Node*)> fn_;
    bool done_ = false;
};

}  // namespace engine
