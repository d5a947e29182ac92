#pragma once
// Actions at the same time; done when the longest is done.
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Spawn : public Action {
public:
    explicit Spawn(List actions) : actions_(std::move(actions)) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    List actions_;
    bool done_ = false;
};

}  // namespace engine
