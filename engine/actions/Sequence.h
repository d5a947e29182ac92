#pragma once
// Actions one after another; the time an action did not need goes to the next one.
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public Action {
public:
    explicit Sequence(List actions) : actions_(std::move(actions)) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    List actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
    bool done_ = false;
};

}  // namespace engine
