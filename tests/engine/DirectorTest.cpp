// The director: the first scene, replacements with fade and progress (the new scene runs from
// the start, the old one until the end, no input meanwhile), changes requested in callbacks
// taking effect afterwards, the frame's order, the end, the loop switch and the lifecycle.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/EngineFixture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine::test {
namespace {

using Phase = TouchDispatcher::Phase;

/// A screen that counts its frames and what reaches it, and notes when it is destroyed.
class Screen : public Layer {
public:
    // Both pointers may be null. Where one is given, its target has to outlive the screen, because
    // the destructor still writes through destroyed_. The interval of 0.0 makes tick run once a
    // frame, which is why the tests can read ticks as a count of frames.
    static RefPtr<Screen> create(std::string* log = nullptr, bool* destroyed = nullptr) {
        RefPtr<Screen> s(new Screen());
        s->log_ = log;
        s->destroyed_ = destroyed;
        s->setTouchEnabled(true);
        s->setBackKeyEnabled(true);
        s->schedule(&Screen::tick, 0.0);
        return s;
    }
    ~Screen() override {
        if (destroyed_) *destroyed_ = true;
    }
    // The count goes up before onTick is called, so a callback that compares ticks sees the number
    // of the frame it runs in.
    void tick() {
        ++ticks;
        if (onTick) onTick();
    }
    // Notes the director's frame number, so that the delay of a one-shot timer can be checked to
    // the exact frame.
    void later() { laterAt = Director::instance().frameCount(); }
    void onTouchesBegan(const TouchSet&) override {
        ++touches;
        if (log_) *log_ += "input ";
    }
    void onBackKey() override { ++backs; }

    int ticks = 0, touches = 0, backs = 0;
    std::uint64_t laterAt = 0;
    std::function<void()> onTick;

private:
    std::string* log_ = nullptr;
    bool* destroyed_ = nullptr;
};

RefPtr<Scene> sceneWith(const RefPtr<Screen>& screen, const std::string& name) {
    auto scene = Scene::create();
    scene->setName(name);
    scene->addChild(screen);
    return scene;
}

class DirectorTest : public EngineFixture {
protected:
    // Turns each scene event of the trace into one string of name, transition and duration, such
    // as "Second fade 1.0", so a whole history compares at once.
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const auto& e : eventsOf(TraceEvent::Kind::Scene))
            out.push_back(e.name + " " + e.transition + " " + json(e.duration));
        return out;
    }
    // Takes the duration's text from the event's own toJson, so the tests need no copy of its
    // number format. It keeps what follows the last colon and drops the closing brace, which holds
    // only while the duration is the last field written: an ending of :1.0} gives 1.0.
    static std::string json(double d) {
        TraceEvent e;
        e.kind = TraceEvent::Kind::Scene;
        e.duration = d;
        const std::string s = e.toJson();
        return s.substr(s.rfind(':') + 1, s.size() - s.rfind(':') - 2);
    }
};

TEST_F(DirectorTest, ATransitionRunsTheNewSceneFromItsStartAndTheOldOneUntilItsEnd) {
    bool oldGone = false;
    auto first = Screen::create(nullptr, &oldGone);
    director().runWithScene(sceneWith(first, "First"));
    frames(10);
    auto second = Screen::create();
    second->scheduleOnce(&Screen::later, 0.5);
    Scene* before = nullptr;
    // f is a plain pointer taken now. The callback still runs in frame 71, after first has been
    // reset, and a RefPtr captured here would make the screen own itself, so it would never be
    // destroyed.
    first->onTick = [&, f = first.get()] {
        if (f->ticks != 11) return;
        director().replaceScene(sceneWith(second, "Second"), Transition::fade(1.0f));
        before = director().runningScene();  // still the old one inside the callback
    };
    auto firstScene = RefPtr<Scene>(director().runningScene());
    frames(1);  // frame 11: the replacement starts when the timers are done
    EXPECT_EQ(before, firstScene.get());
    EXPECT_EQ(director().runningScene()->name(), "Second");
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(scenes(), (std::vector<std::string>{"First none 0.0", "Second fade 1.0"}));
    // This reference served the comparison above; kept any longer, it would hold the old scene and
    // its screen alive past the end of the transition.
    firstScene.reset();

    // No touch and no back key reach either scene while it runs.
    director().touchDispatcher().queueTouch(Phase::Began, 1, {5, 5});
    director().touchDispatcher().queueBackKey();
    frames(59);                       // frames 12..70
    // The replacement began in frame 11 and 0.5 s is 30 frames, so the timer, though set before
    // its scene ran, fires in frame 11 + 30 = 41.
    EXPECT_EQ(second->laterAt, 41u);  // 0.5 s after the start of the transition
    EXPECT_EQ(first->ticks, 70);      // the old scene still running
    EXPECT_EQ(first->touches + second->touches + first->backs + second->backs, 0);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_FALSE(oldGone);

    RefPtr<Screen> keepOld = first;  // to look at it after the end
    first.reset();
    frames(1);  // frame 71: one second after the start
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(keepOld->isRunning());
    // 71 and not 70: the old scene still gets its timers in the frame that ends the transition.
    EXPECT_EQ(keepOld->ticks, 71);
    keepOld.reset();
    EXPECT_TRUE(oldGone);
    director().touchDispatcher().queueTouch(Phase::Began, 2, {5, 5});
    frames(1);
    // One touch and not two: the touch queued during the transition was dropped, not held back for
    // later.
    EXPECT_EQ(second->touches, 1);
}

TEST_F(DirectorTest, FadeGoesThroughBlackAndProgressOpensFromTheCentre) {
    makePng("a.png", 720, 1280, {1, 0, 0, 1});
    makePng("b.png", 720, 1280, {0, 0, 1, 1});
    auto sceneOf = [](const char* image) {
        auto scene = Scene::create();
        auto s = Sprite::create(image);
        s->setAnchorPoint({0, 0});
        scene->addChild(s);
        return scene;
    };
    director().runWithScene(sceneOf("a.png"));
    director().replaceScene(sceneOf("b.png"), Transition::fade(1.0f));
    RecordingRenderer r;
    // Each half of the second has its own job: the old scene darkens, then the new one clears.
    // After 15 frames (0.25 s) the first half is half done, so alpha is 0.5 over a.png; after 45
    // frames (0.75 s) it is 0.5 again, over b.png.
    frames(15);
    director().draw(r);
    EXPECT_EQ(r.keys(), std::vector<std::string>{"a.png"});
    ASSERT_EQ(r.fills.size(), 1u);
    EXPECT_NEAR(r.fills[0].a, 0.5f, 1e-3f);
    frames(30);
    r.fills.clear();
    director().draw(r);
    EXPECT_EQ(r.keys(), std::vector<std::string>{"b.png"});
    EXPECT_NEAR(r.fills.at(0).a, 0.5f, 1e-3f);
    frames(15);
    r.fills.clear();
    director().draw(r);
    EXPECT_TRUE(r.fills.empty());

    director().replaceScene(sceneOf("a.png"), Transition::progress(1.0f));
    frames(30);
    director().draw(r);
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"b.png", "a.png"}));
    ASSERT_EQ(r.clips.size(), 2u);
    ASSERT_TRUE(r.clips[0].has_value());
    // Halfway through, the opening is half the window each way, 360 x 640, and centred: (720 -
    // 360) / 2 = 180 and (1280 - 640) / 2 = 320.
    EXPECT_EQ(*r.clips[0], (Rect{180, 320, 360, 640}));
    EXPECT_FALSE(r.clips[1].has_value());
    // An unnamed scene is traced under the class of its first child.
    EXPECT_EQ(scenes().back(), "Sprite progress 1.0");
}

TEST_F(DirectorTest, EachFrameDeliversInputThenActionsThenTimersThenRequests) {
    std::string log;
    auto screen = Screen::create(&log);
    director().runWithScene(sceneWith(screen, "Order"));
    frames(1);
    // The repeating tick has to go first, so that the one-shot below writes "timer" once.
    screen->unschedule(&Screen::tick);
    screen->runAction(callFunc([&] { log += "action "; }));
    screen->onTick = [&] { log += "timer "; };
    screen->scheduleOnce(&Screen::tick, 0.0);
    // A file URL is refused without any network, yet its callback waits for the frame loop, so it
    // can stand for a completed request. The touch is queued last but logged first, which shows
    // that the frame sets the order, not the order of the calls here.
    director().http().get("file:///etc/passwd", "t", [&](const HttpResponse&) { log += "http "; });
    director().touchDispatcher().queueTouch(Phase::Began, 1, {1, 1});
    frames(1);
    EXPECT_EQ(log, "input action timer http ");
}

TEST_F(DirectorTest, TheEndAndTheLoopSwitchStopFrames) {
    auto screen = Screen::create();
    director().runWithScene(sceneWith(screen, "Only"));
    director().stopAnimation();
    frames(5);
    EXPECT_EQ(director().frameCount(), 0u);
    director().startAnimation();
    frames(5);
    EXPECT_EQ(screen->ticks, 5);

    // Starts as true so that the check below also fails if the callback never runs.
    bool endedInside = true;
    screen->onTick = [&] {
        director().end();
        endedInside = director().hasEnded();
    };
    frames(1);
    EXPECT_FALSE(endedInside);  // takes effect after the callback
    EXPECT_TRUE(director().hasEnded());
    ASSERT_FALSE(eventsOf(TraceEvent::Kind::End).empty());
    // Six frames ran, 6 / 60 = 0.100 s; the five steps asked for while the loop was stopped added
    // no time.
    EXPECT_EQ(eventsOf(TraceEvent::Kind::End)[0].toJson(), "{\"t\":0.100,\"ev\":\"end\"}");
    frames(5);
    EXPECT_EQ(screen->ticks, 6);
}

TEST_F(DirectorTest, BackgroundAndForegroundGoToTheApplication) {
    struct App : Application {
        std::string* calls;
        explicit App(std::string* c) : calls(c) {}
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { *calls += "background "; }
        void applicationWillEnterForeground() override { *calls += "foreground "; }
    };
    std::string calls;
    // The expected string holds a single "background", so this early call is not saved up for the
    // application set afterwards either.
    director().enterBackground();  // no application yet: nothing happens
    director().setApplication(std::make_unique<App>(&calls));
    director().enterBackground();
    director().enterForeground();
    EXPECT_EQ(calls, "background foreground ");
}

}  // namespace
}  // namespace engine::test
