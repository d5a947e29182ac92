#pragma once
// Timed actions run on nodes. All interpolation is linear. "To" actions start from the node's
// value when they begin (their first step); a zero duration completes on the first step. An
// action started during a frame takes its first step in the next frame's action step, with
// that frame's time: an action of 0.1 s run in frame N ends in frame N + 6, like a timer of
// 0.1 s. In a sequence the time one action did not need goes to the next.
//
// Build them with the factory functions below:
//   sprite->runAction(sequence({moveTo(0.2f, p), callFunc([this] { arrived(); })}));
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Actions come and go with every animation: their memory is kept for the next ones.
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::deallocate(block, size); }

    /// Called once when the action begins on its target.
    virtual void start(Node* target);
    /// Advances by dt seconds. Returns the part of dt that was not needed to finish (>= 0)
    /// once the action is done, so a sequence can hand it to the next action.
    virtual double step(double dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    /// A fresh copy that has not started (sequences and repeats reuse their children).
    [[nodiscard]] virtual RefPtr<Action> clone() const = 0;
    [[nodiscard]] Node* target() const { return target_; }

    /// The children of a sequence or a spawn.
    using List = std::vector<RefPtr<Action>, pool::Allocator<RefPtr<Action>>>;

protected:
    /// Fresh copies of a list of actions (for composite actions' clone()).
    static List cloneAll(const List& actions);
    Node* target_ = nullptr;
};

}  // namespace engine

#include "engine/actions/IntervalAction.h"

namespace engine {

using ActionPtr = RefPtr<Action>;

ActionPtr moveTo(double duration, Vec2 position);
ActionPtr moveBy(double duration, Vec2 delta);
ActionPtr scaleTo(double duration, float scale);
ActionPtr scaleTo(double duration, float scaleX, float scaleY);
ActionPtr rotateBy(double duration, float degrees);
ActionPtr rotateTo(double duration, float degrees);
ActionPtr jumpBy(double duration, Vec2 delta, float height, int jumps);
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr fadeTo(double duration, int opacity);
ActionPtr delayTime(double duration);
ActionPtr callFunc(std::function<void()> fn);
ActionPtr callFuncN(std::function<void(Node*)> fn);
ActionPtr removeSelf(bool cleanup = true);
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr sequence(const std::vector<ActionPtr>& actions);
/// All the actions at once; done when the longest is done.
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(const std::vector<ActionPtr>& actions);
ActionPtr repeatForever(ActionPtr action);
/// The action `times` times in a row.
ActionPtr repeat(ActionPtr action, int times);

}  // namespace engine
