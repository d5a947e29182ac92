#pragma once
// An action that does one thing on its first step and is done (call-backs, remove self).
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class InstantAction : public Action {
public:
    explicit InstantAction(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    explicit InstantAction(std::function<void()> call) : call_(std::move(call)) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    // One of the two: a call given the node, or a plain call (kept as given, so that a small
    // lambda needs no memory of its own).
    std::function<void(Node*)> fn_;
    std::function<void()> call_;
    bool done_ = false;
};

}  // namespace engine
