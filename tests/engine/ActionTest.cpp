// Action timing (linear, start values on the first step, the frame after the start, zero
// durations, time handed on in sequences) and running-action counts.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class ActionTest : public EngineFixture {
protected:
    RefPtr<Node> node() {
        if (!layer_) layer_ = runScene();
        auto n = Node::create();
        layer_->addChild(n);
        return n;
    }
    Layer* layer_ = nullptr;
};

TEST_F(ActionTest, MovesAreLinearAndEndOnTheirLastFrame) {
    auto n = node();
    n->runAction(moveTo(0.1, {60.f, 0.f}));
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    for (int f = 1; f <= 6; ++f) {
        frames(1);
        EXPECT_NEAR(n->position().x, 10.f * static_cast<float>(f), 1e-4f) << f;
        EXPECT_EQ(n->numberOfRunningActions(), f < 6 ? 1 : 0) << f;
    }
    EXPECT_EQ(n->position(), (Vec2{60.f, 0.f}));
}

TEST_F(ActionTest, ToActionsStartFromTheValueTheNodeHasAtTheirFirstStep) {
    auto n = node();
    n->runAction(moveTo(0.1, {60.f, 0.f}));
    n->setPosition(30.f, 30.f);  // before the first step
    frames(3);
    EXPECT_NEAR(n->position().x, 45.f, 1e-4f);
    EXPECT_NEAR(n->position().y, 15.f, 1e-4f);

    n->setOpacity(100);
    n->runAction(fadeIn(0.1));
    frames(3);
    EXPECT_NEAR(n->opacity(), 178, 1);
    n->runAction(fadeOut(0.05));
    frames(3);
    EXPECT_EQ(n->opacity(), 0);

    n->setScale(2.f, 4.f);
    n->runAction(scaleTo(0.1, 1.f));
    frames(3);
    EXPECT_FLOAT_EQ(n->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->scaleY(), 2.5f);
}

TEST_F(ActionTest, AnActionStartedDuringAFrameTakesItsFirstStepInTheNext) {
    auto n = node();
    n->runAction(sequence({delayTime(0.05), callFunc([n] { n->runAction(moveBy(0.1, {60.f, 0.f})); })}));
    frames(3);  // the call-back runs in frame 3 and starts the move
    EXPECT_EQ(n->position().x, 0.f);
    frames(1);
    EXPECT_NEAR(n->position().x, 10.f, 1e-4f);
    frames(5);
    EXPECT_NEAR(n->position().x, 60.f, 1e-4f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, ZeroDurationsCompleteOnTheFirstStep) {
    auto n = node();
    int calls = 0;
    n->runAction(scaleTo(0.0, 0.f));
    n->runAction(callFunc([&] { ++calls; }));
    n->runAction(sequence({moveTo(0.0, {5.f, 5.f}), rotateBy(0.0, 30.f)}));
    EXPECT_EQ(n->numberOfRunningActions(), 3);
    frames(1);
    EXPECT_EQ(n->scaleX(), 0.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->position(), (Vec2{5.f, 5.f}));
    EXPECT_EQ(n->rotation(), 30.f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequencesHandTheTimeAnActionDidNotNeedToTheNext) {
    auto n = node();
    std::uint64_t calledIn = 0;
    // 1.5 frames of delay, then 1.5 frames of moving 30 px: done in frame 3, called back then.
    n->runAction(sequence(
        {delayTime(0.025), moveBy(0.025, {30.f, 0.f}), callFunc([&] { calledIn = director().frameCount(); })}));
    frames(2);
    EXPECT_NEAR(n->position().x, 10.f, 1e-3f);  // 1/60 - 0.025 + 1/60 = 1/120 s into the move
    frames(1);
    EXPECT_NEAR(n->position().x, 30.f, 1e-4f);
    EXPECT_EQ(calledIn, 3u);

    // Six sequences of a tenth each end on frame 36 exactly.
    std::vector<ActionPtr> tenths;
    for (int i = 0; i < 6; ++i) tenths.push_back(moveBy(0.1, {1.f, 0.f}));
    n->runAction(sequence(tenths));
    frames(35);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_NEAR(n->position().x, 36.f, 1e-4f);
}

TEST_F(ActionTest, SpawnsEndWithTheirLongestAndJumpsComeBackToTheLine) {
    auto n = node();
    n->runAction(spawn({moveBy(0.2, {120.f, 0.f}), rotateBy(0.1, 90.f)}));
    frames(6);
    EXPECT_FLOAT_EQ(n->rotation(), 90.f);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(6);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_NEAR(n->position().x, 120.f, 1e-4f);

    // Two jumps of 40 px over 0.4 s: at the top a quarter of the way, on the line at the half.
    n->setPosition(0.f, 0.f);
    n->runAction(jumpBy(0.4, {80.f, 10.f}, 40.f, 2));
    frames(6);
    EXPECT_NEAR(n->position().y, 40.f + 2.5f, 1e-3f);
    frames(6);
    EXPECT_NEAR(n->position().y, 5.f, 1e-3f);
    frames(12);
    EXPECT_NEAR(n->position().x, 80.f, 1e-4f);
    EXPECT_NEAR(n->position().y, 10.f, 1e-4f);
}

TEST_F(ActionTest, RunningActionCountsIncludeRepeatForeverAndEndWithTheAction) {
    auto n = node();
    n->runAction(repeatForever(rotateBy(0.1, 90.f)));
    n->runAction(repeat(moveBy(0.1, {10.f, 0.f}), 3));
    n->runAction(sequence({delayTime(0.2), removeSelf(false)}));  // ends without removing: see below
    EXPECT_EQ(n->numberOfRunningActions(), 3);
    frames(12);
    EXPECT_FLOAT_EQ(std::fmod(n->rotation(), 360.f), 180.f);
    EXPECT_EQ(n->parent(), nullptr);  // removed itself at 0.2 s; its actions wait
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    layer_->addChild(n);
    frames(6);
    EXPECT_NEAR(n->position().x, 30.f, 1e-4f);
    EXPECT_EQ(n->numberOfRunningActions(), 1);  // only the endless rotation is left
    frames(600);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_NEAR(std::fmod(n->rotation(), 360.f), 270.f, 1e-2f);  // paused while out of the scene

    // Repeating an instant call-back forever calls it once a frame.
    auto m = node();
    int calls = 0;
    m->runAction(repeatForever(callFuncN([&](Node* who) { calls += who == m.get() ? 1 : 100; })));
    frames(5);
    EXPECT_EQ(calls, 5);

    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, StoppingRemovalWithCleanupAndDestructionEndActions) {
    auto n = node();
    Action* move = n->runAction(moveBy(1.0, {60.f, 0.f}));
    n->runAction(rotateBy(1.0, 60.f));
    frames(6);
    n->stopAction(move);
    frames(6);
    EXPECT_NEAR(n->position().x, 6.f, 1e-3f);
    EXPECT_NEAR(n->rotation(), 12.f, 1e-3f);

    // Removal with cleanup stops the node's and its children's actions.
    auto child = Node::create();
    n->addChild(child);
    child->runAction(moveBy(1.0, {10.f, 0.f}));
    n->removeFromParent(true);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_EQ(child->numberOfRunningActions(), 0);

    // A node that goes away mid-action leaves nothing behind; remove self with cleanup ends it.
    auto gone = node();
    gone->runAction(sequence({delayTime(0.05), removeSelf()}));
    gone->runAction(moveBy(1.0, {1.f, 0.f}));
    const Node* address = gone.get();
    gone.reset();
    frames(3);
    EXPECT_EQ(director().actionManager().countFor(address), 0);
}

}  // namespace
}  // namespace engine::test
