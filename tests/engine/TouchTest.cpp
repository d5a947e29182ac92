// Touch and back-key dispatch: menus claim first (topmost first, only when every switch allows),
// selection while claimed, activation on release over the item, layers get the rest as sets (one
// move a frame, or every move up to a flood when the game asks), a layer switched off mid-touch
// never gets that touch again.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Phase = TouchDispatcher::Phase;

class Pad : public Layer {
public:
    static RefPtr<Pad> create() { return RefPtr<Pad>(new Pad()); }
    struct Seen {
        char what;
        int id;
        Vec2 at;
        std::size_t setSize;
        float travelled;
        unsigned serial;
    };
    void onTouchesBegan(const TouchSet& t) override { note('b', t); }
    void onTouchesMoved(const TouchSet& t) override { note('m', t); }
    void onTouchesEnded(const TouchSet& t) override { note('e', t); }
    void onBackKey() override { ++backs; }
    void note(char what, const TouchSet& t) {
        seen.push_back({what, t.front()->id, t.front()->location, t.size(), t.front()->travelled, t.front()->serial});
        if (onTouch) onTouch(what);
    }
    std::string phases() const {
        std::string s;
        for (const auto& x : seen) s += x.what;
        return s;
    }
    std::vector<Seen> seen;
    std::function<void(char)> onTouch;
    int backs = 0;
};

class TouchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        makePng("btn.png", 100, 50);
        makePng("btn-on.png", 100, 50);
        auto scene = Scene::create();
        pad = Pad::create();
        pad->setTouchEnabled(true);
        scene->addChild(pad);
        menu = Menu::create();
        pad->addChild(menu, 1);
        item = MenuItem::create("btn.png", "btn-on.png", [this](MenuItem*) { ++activations; });
        item->setPosition(200, 200);  // box 150..250 x 175..225
        menu->addChild(item);
        director().runWithScene(scene);
    }
    void touch(Phase phase, Vec2 at, int id = 1) {
        director().touchDispatcher().queueTouch(phase, id, at);
        frames(1);
    }
    void tap(Vec2 at) {
        touch(Phase::Began, at);
        touch(Phase::Ended, at);
    }
    RefPtr<Pad> pad;
    RefPtr<Menu> menu;
    RefPtr<MenuItem> item;
    int activations = 0;
};

TEST_F(TouchTest, AClaimedTouchSelectsTheItemUnderTheFingerAndActivatesOnReleaseOverIt) {
    touch(Phase::Began, {250, 225});  // the corner counts
    EXPECT_TRUE(item->isSelected());
    touch(Phase::Moved, {400, 400});
    EXPECT_FALSE(item->isSelected());
    touch(Phase::Moved, {160, 180});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(activations, 0);
    touch(Phase::Ended, {160, 180});
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(pad->seen.empty());  // the layer never saw the claimed touch

    touch(Phase::Began, {200, 200});
    touch(Phase::Ended, {500, 500});  // released elsewhere
    EXPECT_EQ(activations, 1);
    touch(Phase::Began, {200, 200});
    touch(Phase::Cancelled, {200, 200});  // a cancelled touch is no press
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(TouchTest, MenusClaimOnlyWhenTheItemAndEverySwitchAllowIt) {
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    const Case cases[] = {
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"menu touch off", [&] { menu->setTouchEnabled(false); }, [&] { menu->setTouchEnabled(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pad->seen.clear();
        c.set();
        tap({200, 200});
        EXPECT_EQ(activations, 0);
        EXPECT_EQ(pad->phases(), "be");  // the layer gets it instead
        c.undo();
    }
    item->setOpacity(0);  // opacity does not matter
    tap({200, 200});
    EXPECT_EQ(activations, 1);
}

TEST_F(TouchTest, TheTopmostMenuClaimsFirst) {
    int lower = 0, upper = 0;
    auto high = Menu::create();
    pad->addChild(high, 5);  // above, though added after
    auto low = Menu::create();
    pad->addChild(low, 2);
    auto a = MenuItem::create("btn.png", "", [&](MenuItem*) { ++lower; });
    auto b = MenuItem::create("btn.png", "", [&](MenuItem*) { ++upper; });
    a->setPosition(220, 200);
    b->setPosition(230, 200);
    low->addChild(a);
    high->addChild(b);
    tap({240, 200});
    EXPECT_EQ(upper, 1);
    high->setLocalZOrder(0);  // now below both others
    tap({240, 200});
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(activations, 0);
}

TEST_F(TouchTest, ALayerSwitchedOffDuringATouchNeverGetsThatTouchAgain) {
    touch(Phase::Began, {10, 10}, 1);
    touch(Phase::Moved, {12, 10}, 1);
    pad->setTouchEnabled(false);
    touch(Phase::Moved, {14, 10}, 1);
    pad->setTouchEnabled(true);  // back on before the touch ends
    touch(Phase::Moved, {16, 10}, 1);
    touch(Phase::Ended, {16, 10}, 1);
    EXPECT_EQ(pad->phases(), "bm");
    tap({20, 20});  // a new touch is delivered
    EXPECT_EQ(pad->phases(), "bmbe");

    // Switched off by its own handler: the rest of that touch is lost too.
    pad->onTouch = [&](char what) {
        if (what == 'b') pad->setTouchEnabled(false);
    };
    pad->seen.clear();
    touch(Phase::Began, {30, 30}, 2);
    pad->setTouchEnabled(true);
    touch(Phase::Ended, {30, 30}, 2);
    EXPECT_EQ(pad->phases(), "b");
}

TEST_F(TouchTest, LayersGetConvertedTouchesAsSetsWithOneMovePerFrame) {
    auto quiet = Pad::create();
    pad->addChild(quiet);
    EXPECT_FALSE(quiet->isTouchEnabled());  // off until switched on

    auto& input = director().touchDispatcher();
    input.queueSystemTouch(Phase::Began, 4, {30, 100});  // 100 px from the top
    input.queueSystemTouch(Phase::Moved, 4, {31, 100});
    input.queueSystemTouch(Phase::Moved, 4, {32, 100});
    input.queueSystemTouch(Phase::Moved, 4, {33, 90});
    frames(1);
    ASSERT_EQ(pad->phases(), "bm");
    EXPECT_EQ(pad->seen[0].at, (Vec2{30, 1180}));
    EXPECT_EQ(pad->seen[1].at, (Vec2{33, 1190}));
    EXPECT_EQ(pad->seen[1].setSize, 1u);

    // Two fingers: each is its own touch; a cancelled one arrives as ended.
    touch(Phase::Began, {100, 100}, 5);
    touch(Phase::Cancelled, {0, 0}, 4);
    touch(Phase::Ended, {100, 100}, 5);
    ASSERT_EQ(pad->phases(), "bmbee");
    EXPECT_EQ(pad->seen[3].id, 4);
    EXPECT_EQ(pad->seen[3].at, (Vec2{33, 1190}));  // where it last was
    EXPECT_EQ(pad->seen[4].id, 5);
    EXPECT_TRUE(quiet->seen.empty());
    EXPECT_EQ(input.activeTouchCount(), 0);
}

TEST_F(TouchTest, AMoveThatStandsForSeveralCarriesTheDistanceTheyCovered) {
    // A busy frame: a finger rubbing to and fro, four moves merged into one moved event.
    auto& input = director().touchDispatcher();
    input.queueTouch(Phase::Began, 7, {400, 400});
    frames(1);
    for (const float x : {406.f, 400.f, 406.f, 403.f}) input.queueTouch(Phase::Moved, 7, {x, 400});
    frames(1);
    touch(Phase::Moved, {403, 404}, 7);  // one move: the straight line
    touch(Phase::Ended, {403, 404}, 7);
    touch(Phase::Began, {400, 400}, 7);  // the same id again is another touch
    ASSERT_EQ(pad->phases(), "bmmeb");
    EXPECT_EQ(pad->seen[0].travelled, 0.f);
    EXPECT_EQ(pad->seen[1].at, (Vec2{403, 400}));
    EXPECT_FLOAT_EQ(pad->seen[1].travelled, 6.f + 6.f + 6.f + 3.f);
    EXPECT_FLOAT_EQ(pad->seen[2].travelled, 4.f);
    EXPECT_EQ(pad->seen[3].travelled, 0.f);
    EXPECT_NE(pad->seen[4].serial, pad->seen[0].serial);
    EXPECT_EQ(pad->seen[3].serial, pad->seen[0].serial);
}

TEST_F(TouchTest, EveryMoveOfAFrameArrivesCarryingTheDistanceFromTheOneBefore) {
    // A game that asks for every move: a busy frame, a finger rubbing to and fro moves four
    // times while another finger moves between them; each move reaches the layer, in order.
    auto& input = director().touchDispatcher();
    input.setMaxMovesPerFrame(TouchDispatcher::kEveryMove);
    input.queueTouch(Phase::Began, 7, {400, 400});
    input.queueTouch(Phase::Began, 8, {100, 100});
    frames(1);
    input.queueTouch(Phase::Moved, 7, {406, 400});
    input.queueTouch(Phase::Moved, 7, {400, 400});
    input.queueTouch(Phase::Moved, 8, {100, 110});
    input.queueTouch(Phase::Moved, 7, {406, 400});
    input.queueTouch(Phase::Moved, 7, {403, 400});
    frames(1);
    touch(Phase::Moved, {403, 404}, 7);  // one move: the straight line
    touch(Phase::Ended, {403, 404}, 7);
    touch(Phase::Began, {400, 400}, 7);  // the same id again is another touch
    ASSERT_EQ(pad->phases(), "bbmmmmmmeb");
    const struct {
        int id;
        Vec2 at;
        float travelled;
    } moves[] = {{7, {406, 400}, 6.f}, {7, {400, 400}, 6.f}, {8, {100, 110}, 10.f},
                 {7, {406, 400}, 6.f}, {7, {403, 400}, 3.f}, {7, {403, 404}, 4.f}};
    for (std::size_t k = 0; k < std::size(moves); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pad->seen[2 + k].id, moves[k].id);
        EXPECT_EQ(pad->seen[2 + k].at, moves[k].at);
        EXPECT_FLOAT_EQ(pad->seen[2 + k].travelled, moves[k].travelled);
    }
    EXPECT_EQ(pad->seen[0].travelled, 0.f);
    EXPECT_EQ(pad->seen[8].travelled, 0.f);
    EXPECT_NE(pad->seen[9].serial, pad->seen[0].serial);
    EXPECT_EQ(pad->seen[8].serial, pad->seen[0].serial);
}

TEST_F(TouchTest, AFloodOfMovesInOneFrameMergesBeyondTheCapKeepingTheDistance) {
    // A loop held up for seconds hands its first frame every move that came meanwhile.
    constexpr int kCap = TouchDispatcher::kEveryMove;
    auto& input = director().touchDispatcher();
    input.setMaxMovesPerFrame(kCap);
    touch(Phase::Began, {400, 400}, 7);
    const int floodMoves = kCap + 10;
    for (int i = 1; i <= floodMoves; ++i) input.queueTouch(Phase::Moved, 7, {400.f + static_cast<float>(i), 400});
    input.queueTouch(Phase::Ended, 7, {400.f + static_cast<float>(floodMoves), 400});
    input.queueTouch(Phase::Began, 8, {100, 100});  // the cap is each touch's own
    for (int i = 1; i <= 3; ++i) input.queueTouch(Phase::Moved, 8, {100, 100.f + static_cast<float>(i)});
    frames(1);
    ASSERT_EQ(pad->phases(), "b" + std::string(kCap, 'm') + "eb" + "mmm");
    float path = 0.f;
    for (int k = 1; k < kCap; ++k) {
        EXPECT_EQ(pad->seen[k].at, (Vec2{400.f + static_cast<float>(k), 400})) << "move " << k;
        path += pad->seen[k].travelled;
    }
    EXPECT_FLOAT_EQ(path, static_cast<float>(kCap - 1)) << "a pixel a move";
    EXPECT_EQ(pad->seen[kCap].at, (Vec2{400.f + static_cast<float>(floodMoves), 400})) << "the last takes the rest";
    EXPECT_FLOAT_EQ(pad->seen[kCap].travelled, static_cast<float>(floodMoves - kCap + 1));

    // The next frame has room for as many again.
    pad->seen.clear();
    for (int i = 1; i <= kCap; ++i) input.queueTouch(Phase::Moved, 8, {100, 103.f + static_cast<float>(i)});
    frames(1);
    ASSERT_EQ(pad->phases(), std::string(kCap, 'm'));
    EXPECT_EQ(pad->seen.back().at, (Vec2{100, 103.f + static_cast<float>(kCap)}));
    EXPECT_FLOAT_EQ(pad->seen.back().travelled, 1.f);

    // A new scene keeps the setting.
    director().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(input.maxMovesPerFrame(), kCap);
}

TEST_F(TouchTest, TheBackKeyGoesToLayersThatHaveItOn) {
    auto other = Pad::create();
    pad->addChild(other);
    pad->setBackKeyEnabled(true);
    director().touchDispatcher().queueBackKey();
    EXPECT_EQ(pad->backs, 0);  // delivered with the next frame
    frames(1);
    EXPECT_EQ(pad->backs, 1);
    EXPECT_EQ(other->backs, 0);
}

}  // namespace
}  // namespace engine::test
