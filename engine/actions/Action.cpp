/*
 * Builds the ready-made actions from a few shared parts: timed ones are a TweenAction whose begin
 * reads the node's values and returns a function of progress t, and immediate ones are an
 * InstantAction. Since begin runs when the action starts, not when it is built, one built early
 * still departs from where the node then is. Sequence, Spawn and Repeat wrap other actions, and
 * null entries are dropped from lists before they reach the first two.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/InstantAction.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TweenAction.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

ActionPtr tween(double duration, TweenAction::Begin begin) { return makeRef<TweenAction>(duration, std::move(begin)); }

ActionPtr opacityTo(double duration, int target) {
    return tween(duration, [target](Node* n) -> TweenAction::Apply {
        const auto from = static_cast<float>(n->opacity());
        return [from, target](Node* node, float t) {
            // Rounds rather than truncates: halfway from 255 to 0 is 127.5, which gives 128.
            node->setOpacity(static_cast<int>(std::lround(lerp(from, static_cast<float>(target), t))));
        };
    });
}

}  // namespace

// The target is held as a plain pointer, without owning the node. The overrides call this first,
// because their steps use target_.
void Action::start(Node* target) { target_ = target; }

Action::List Action::cloneAll(const List& actions) {
    List copies;
    copies.reserve(actions.size());
    // Each entry is dereferenced unchecked, so a list must hold no null; present() sees to that
    // for the factories here.
    for (const auto& a : actions) copies.push_back(a->clone());
    return copies;
}

ActionPtr moveTo(double duration, Vec2 position) {
    return tween(duration, [position](Node* n) -> TweenAction::Apply {
        const Vec2 from = n->position();
        // Each step is computed from the captured start, not from the last position, so rounding
        // doesn't add up, but any other move made meanwhile is overwritten.
        return [from, position](Node* node, float t) { node->setPosition(from + (position - from) * t); };
    });
}

ActionPtr moveBy(double duration, Vec2 delta) {
    // Under repeat, begin runs again each round, so a delta of 10 repeated 3 times ends 30 further
    // on.
    return tween(duration, [delta](Node* n) -> TweenAction::Apply {
        const Vec2 from = n->position();
        return [from, delta](Node* node, float t) { node->setPosition(from + delta * t); };
    });
}

ActionPtr scaleTo(double duration, float scale) { return scaleTo(duration, scale, scale); }

ActionPtr scaleTo(double duration, float scaleX, float scaleY) {
    return tween(duration, [scaleX, scaleY](Node* n) -> TweenAction::Apply {
        const float fx = n->scaleX(), fy = n->scaleY();
        return [=](Node* node, float t) { node->setScale(lerp(fx, scaleX, t), lerp(fy, scaleY, t)); };
    });
}

ActionPtr rotateBy(double duration, float degrees) {
    return tween(duration, [degrees](Node* n) -> TweenAction::Apply {
        const float from = n->rotation();
        return [from, degrees](Node* node, float t) { node->setRotation(from + degrees * t); };
    });
}

ActionPtr rotateTo(double duration, float degrees) {
    return tween(duration, [degrees](Node* n) -> TweenAction::Apply {
        const float from = n->rotation();
        // Turns straight through the numbers, not the shorter way round: from 350 to 10 it passes
        // 180 at halfway.
        return [from, degrees](Node* node, float t) { node->setRotation(lerp(from, degrees, t)); };
    });
}

ActionPtr jumpBy(double duration, Vec2 delta, float height, int jumps) {
    return tween(duration, [delta, height, jumps](Node* n) -> TweenAction::Apply {
        const Vec2 from = n->position();
        return [=](Node* node, float t) {
            // Each jump is a parabola of the given height over the straight line.
            const float phase = std::fmod(t * static_cast<float>(std::max(jumps, 0)), 1.f);
            // Peaks at phase 0.5, where 4 * 0.5 * 0.5 is 1: with 2 jumps, t = 0.25 is the top of
            // the first and t = 0.5 a landing. Zero or negative jumps keep phase at 0, a straight
            // move.
            const float y = height * 4.f * phase * (1.f - phase);
            node->setPosition(from + delta * t + Vec2(0.f, t >= 1.f ? 0.f : y));
        };
    });
}

ActionPtr fadeIn(double duration) { return opacityTo(duration, 255); }
ActionPtr fadeOut(double duration) { return opacityTo(duration, 0); }
ActionPtr fadeTo(double duration, int opacity) { return opacityTo(duration, std::clamp(opacity, 0, 255)); }

ActionPtr delayTime(double duration) {
    // An empty Apply, as no property changes; only the duration counts.
    return tween(duration, [](Node*) -> TweenAction::Apply { return {}; });
}

ActionPtr callFunc(std::function<void()> fn) { return makeRef<InstantAction>(std::move(fn)); }

ActionPtr callFuncN(std::function<void(Node*)> fn) { return makeRef<InstantAction>(std::move(fn)); }

ActionPtr removeSelf(bool cleanup) {
    return makeRef<InstantAction>([cleanup](Node* n) {
        // InstantAction marks itself done and calls a copy of this function, so the removal may
        // drop the action while it runs.
        if (n) n->removeFromParent(cleanup);
    });
}

namespace {
// The actions of a list, without the missing ones.
template <class Actions>
Action::List present(const Actions& actions) {
    Action::List list;
    list.reserve(actions.size());
    for (const ActionPtr& a : actions) {
        if (a) list.push_back(a);
    }
    return list;
}
}  // namespace

ActionPtr sequence(std::initializer_list<ActionPtr> actions) { return makeRef<Sequence>(present(actions)); }
ActionPtr sequence(const std::vector<ActionPtr>& actions) { return makeRef<Sequence>(present(actions)); }
ActionPtr spawn(std::initializer_list<ActionPtr> actions) { return makeRef<Spawn>(present(actions)); }
ActionPtr spawn(const std::vector<ActionPtr>& actions) { return makeRef<Spawn>(present(actions)); }

// A negative count is what Repeat takes as forever.
ActionPtr repeatForever(ActionPtr action) { return makeRef<Repeat>(std::move(action), -1); }

// Raised to 0, or a negative count would repeat forever; with 0, Repeat is done as soon as it
// starts.
ActionPtr repeat(ActionPtr action, int times) { return makeRef<Repeat>(std::move(action), std::max(times, 0)); }

}  // namespace engine
