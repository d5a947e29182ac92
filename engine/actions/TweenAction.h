#pragma once
// An interval action that interpolates node properties. `begin` reads the start values from
// the node on the first step and returns what applies progress t (0..1) from them, so every
// "to" and "by" action is one of these.
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class TweenAction : public IntervalAction {
public:
    using Apply = std::function<void(Node* target, float t)>;
    using Begin = std::function<Apply(Node* target)>;

    TweenAction(double duration, Begin begin) : IntervalAction(duration), begin_(std::move(begin)) {}
    void start(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

protected:
    void update(float t) override;

private:
    Begin begin_;
    Apply apply_;
};

}  // namespace engine
