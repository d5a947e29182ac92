// Timer rules: first fire, no drift, delay 0, start order, rescheduling, unscheduling inside the
// callback, and timers that wait for their node to enter a running scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

/// A node whose timers write down the frame they fired in.
class Clock : public Node {
public:
    static RefPtr<Clock> create() { return RefPtr<Clock>(new Clock()); }
    std::uint64_t now() const { return Director::instance().frameCount(); }

    void a() {
        fired.push_back({'a', now()});
        if (onA) onA();
    }
    void b() { fired.push_back({'b', now()}); }
    void c(float) { fired.push_back({'c', now()}); }
    void self() {
        fired.push_back({'s', now()});
        if (++selfCount == 2) unschedule(&Clock::self);
    }
    void update(float) override {
        if (onUpdate) onUpdate();
    }

    std::vector<std::uint64_t> framesOf(char which) const {
        std::vector<std::uint64_t> out;
        for (const auto& [w, f] : fired)
            if (w == which) out.push_back(f);
        return out;
    }

    std::vector<std::pair<char, std::uint64_t>> fired;
    std::function<void()> onA, onUpdate;
    int selfCount = 0;
};

class SchedulerTest : public EngineFixture {
protected:
    RefPtr<Clock> clock() {
        auto c = Clock::create();
        runScene()->addChild(c);
        return c;
    }
};

std::vector<std::uint64_t> multiples(std::uint64_t step, std::uint64_t upTo) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t f = step; f <= upTo; f += step) out.push_back(f);
    return out;
}

TEST_F(SchedulerTest, RepeatingTimersFirstFireOneIntervalAfterTheStartAndKeepNoDrift) {
    struct Case {
        double interval;
        std::uint64_t everyFrames;
    };
    Layer* layer = runScene();
    for (const Case c :
         {Case{0.1, 6}, Case{0.25, 15}, Case{0.3, 18}, Case{1.0 / 60.0, 1}, Case{1.3, 78}, Case{0.004, 1}}) {
        SCOPED_TRACE(c.interval);
        auto n = Clock::create();
        layer->addChild(n);
        const auto start = director().frameCount();
        n->schedule(&Clock::a, c.interval);
        frames(240);
        std::vector<std::uint64_t> fired;
        for (auto f : n->framesOf('a')) fired.push_back(f - start);
        EXPECT_EQ(fired, multiples(c.everyFrames, 240));
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ADelayOfZeroFiresOnTheNextFrameWhereverItWasStarted) {
    auto n = clock();
    n->scheduleOnce(&Clock::a, 0.0);  // between frames
    frames(1);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{1}));

    // From inside a timer callback and from a per-frame update: never in the same frame.
    n->onA = [&] { n->scheduleOnce(&Clock::b, 0.0); };
    n->scheduleOnce(&Clock::a, 0.1);
    frames(6);
    EXPECT_EQ(n->framesOf('a').back(), 7u);
    frames(1);
    EXPECT_EQ(n->framesOf('b'), (std::vector<std::uint64_t>{8}));

    bool once = false;
    n->onUpdate = [&] {
        if (!once) n->scheduleOnce(&Clock::c, 0.0);
        once = true;
    };
    n->scheduleUpdate();
    frames(1);  // frame 9: the first update starts the timer
    EXPECT_TRUE(n->framesOf('c').empty());
    frames(1);
    EXPECT_EQ(n->framesOf('c'), (std::vector<std::uint64_t>{10}));
}

TEST_F(SchedulerTest, TimersDueInTheSameFrameFireInTheOrderTheyWereStarted) {
    auto n = clock();
    n->scheduleOnce(&Clock::c, 0.5);
    n->scheduleOnce(&Clock::a, 0.5);
    n->schedule(&Clock::b, 0.25);  // due at 0.25 and again with the others at 0.5
    frames(30);
    const std::vector<std::pair<char, std::uint64_t>> expected{{'b', 15}, {'c', 30}, {'a', 30}, {'b', 30}};
    EXPECT_EQ(n->fired, expected);
}

TEST_F(SchedulerTest, SchedulingARunningKeyNeverRestartsItNorChangesWhetherItRepeats) {
    auto n = clock();
    n->schedule(&Clock::a, 0.5);
    frames(15);
    n->schedule(&Clock::a, 0.5);  // same interval: the clock keeps running
    frames(15);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{30}));
    frames(10);
    n->schedule(&Clock::a, 0.25);  // a new interval, counted from the last fire
    frames(20);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{30, 45, 60}));
    n->scheduleOnce(&Clock::a, 0.05);  // a one-shot request on a repeating timer: nothing changes
    frames(30);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{30, 45, 60, 75, 90}));
    EXPECT_TRUE(Director::instance().scheduler().isRepeating(TimerKey::of(n.get(), &Clock::a)));

    n->scheduleOnce(&Clock::b, 0.5);
    frames(6);
    n->schedule(&Clock::b, 0.1);  // a repeating request on a one-shot: nothing changes
    frames(60);
    EXPECT_EQ(n->framesOf('b'), (std::vector<std::uint64_t>{120}));
    EXPECT_FALSE(n->isScheduled(&Clock::b));
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackOrWhatIsNotScheduledIsSafe) {
    auto n = clock();
    n->unschedule(&Clock::b);  // never scheduled
    n->schedule(&Clock::self, 0.1);
    frames(60);
    EXPECT_EQ(n->framesOf('s'), (std::vector<std::uint64_t>{6, 12}));
    EXPECT_FALSE(n->isScheduled(&Clock::self));

    // A timer unscheduled by one due before it in the same frame does not fire.
    n->onA = [&] { n->unschedule(&Clock::b); };
    n->scheduleOnce(&Clock::a, 0.1);
    n->scheduleOnce(&Clock::b, 0.1);
    frames(6);
    EXPECT_EQ(n->framesOf('a').size(), 1u);
    EXPECT_TRUE(n->framesOf('b').empty());
}

TEST_F(SchedulerTest, TimersWaitForTheirNodeToEnterARunningSceneAndStopWithCleanup) {
    Layer* layer = runScene();
    auto n = Clock::create();
    n->schedule(&Clock::a, 0.1);
    frames(30);
    EXPECT_TRUE(n->fired.empty());
    layer->addChild(n);
    frames(6);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{36}));

    // Removed without cleanup: paused; back in the scene: counting again.
    n->removeFromParent(false);
    frames(30);
    layer->addChild(n);
    frames(6);
    EXPECT_EQ(n->framesOf('a'), (std::vector<std::uint64_t>{36, 72}));

    // Removed with cleanup: gone.
    n->removeFromParent(true);
    EXPECT_EQ(director().scheduler().countFor(n.get()), 0);

    // A node that goes away takes its timers with it.
    auto doomed = Clock::create();
    layer->addChild(doomed);
    doomed->schedule(&Clock::a, 0.1);
    const Node* address = doomed.get();
    doomed->removeFromParent(false);
    doomed.reset();
    EXPECT_EQ(director().scheduler().countFor(address), 0);
    frames(12);
}

}  // namespace
}  // namespace engine::test
