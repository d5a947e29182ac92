#pragma once
// Base of the actions that take time.
#include "engine/actions/Action.h"

namespace engine {

/// An action that runs for a fixed duration and applies progress t in [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] double duration() const { return duration_; }

protected:
    virtual void update(float t) = 0;
    double duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace engine
