#pragma once
// An action a number of times in a row, or forever (times < 0). Each round restarts one copy of it.
#include "engine/actions/Action.h"

namespace engine {

class Repeat : public Action {
public:
    Repeat(ActionPtr action, int times) : inner_(std::move(action)), times_(times) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    ActionPtr inner_;
    ActionPtr current_;
    int times_;
    int rounds_ = 0;
    bool currentStarted_ = false;
    bool done_ = false;
};

}  // namespace engine
