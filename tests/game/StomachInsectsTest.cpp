// The germ-removal screen through the game fixture: which germ is popped or dragged when several
// lie under the finger, the drag that goes back at the line, the way back's duration, and the
// pop burst's opacity carried over from pop to pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "game/layout/Utils.h"
#include "tests/game/StomachTestSupport.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

class StomachInsectsTest : public StomachFixture {
protected:
    void SetUp() override {
        start("InsectsScreen");
        wait(1.0);  // the stomach has sprung open and the germs are out
    }
    engine::Node* germ(int n) { return node(tagPath(n)); }
    engine::Node* tray() { return node("@image:germs_tray-Stomach.png"); }
    engine::Node* burst() { return node("@image:germs_pop-Stomach.png"); }

    /// Taps the stomach where no germ lies; the tray slides in.
    void callTray() {
        const Rect stomach = node("@image:stomach-Stomach.png")->worldBoundingBox();
        for (float x = stomach.minX() + 2; x < stomach.maxX(); x += 4) {
            for (float y = stomach.minY() + 2; y < stomach.maxY(); y += 4) {
                bool free = true;
                for (int n = 1; n <= 9; ++n) free = free && !germ(n)->worldBoundingBox().containsPoint({x, y});
                if (!free) continue;
                tap(Vec2{x, y});
                wait(0.5);
                return;
            }
        }
        FAIL() << "no free spot on the stomach";
    }
    /// Where the germs are carried to: the tray's left edge, at a height under the line.
    Vec2 trayTarget(float dy = 0.f) {
        const Rect box = tray()->worldBoundingBox();
        return {box.minX(), box.midY() + dy};
    }
    /// Carries germ n straight to `target`, where it touches the tray and is dropped 100
    /// reference pixels right of the finger. Returns where it lies.
    Vec2 dropOnTray(int n, Vec2 target) {
        down(centre(germ(n)));
        move(target);
        up(target);
        const Vec2 dropped{target.x + Utils::getWidth(100.f), target.y};
        EXPECT_EQ(germ(n)->position(), dropped) << "germ " << n;
        return dropped;
    }
};

TEST_F(StomachInsectsTest, OffTheTrayTheHigherGermIsDraggedOnItTheLowerLiveGermPops) {
    // Germs 1 and 4 overlap beside the stomach.
    const Rect a = germ(1)->worldBoundingBox();
    const Rect b = germ(4)->worldBoundingBox();
    ASSERT_TRUE(a.intersectsRect(b));
    const Vec2 both{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                    (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
    const Vec2 germ1At = germ(1)->position();
    down(both);
    move(both + Vec2(0, -10));
    EXPECT_EQ(germ(4)->position(), both + Vec2(0, -10));
    EXPECT_EQ(germ(1)->position(), germ1At);
    up(both);
    wait(0.5);

    callTray();
    const Vec2 spot = dropOnTray(1, trayTarget());
    wait(0.3);
    dropOnTray(4, trayTarget());
    wait(0.3);

    const auto before = mark();
    tap(spot);
    wait(0.15);
    EXPECT_FALSE(shown(tagPath(1)));
    EXPECT_TRUE(shown(tagPath(4)));
    tap(spot);  // germ 1 is popped and skipped: germ 4 under it pops
    wait(0.15);
    EXPECT_FALSE(shown(tagPath(4)));
    EXPECT_EQ(countSounds("Trig Mirrors.mp3", before), 2);

    tap(spot);  // only popped germs lie here
    wait(0.15);
    EXPECT_EQ(countSounds("Trig Mirrors.mp3", before), 2);
}

TEST_F(StomachInsectsTest, GermsGoBackToWhereTheDragBeganTakingLongerFartherUpAndRight) {
    const float line = tray()->boundingBox().size.height;
    struct Case {
        const char* what;
        Vec2 to;
        bool release;  // let go there (otherwise the line sends it back)
    };
    const Case cases[] = {
        {"let go near the origin", {40.f, 40.f}, true},
        {"pulled above the line", {300.f, line + 20.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 origin = germ(3)->position();
        down(centre(germ(3)));
        move(c.to);
        EXPECT_EQ(germ(3)->position(), c.to);
        if (c.release) {
            up(c.to);
        } else {
            move(c.to + Vec2{30, -30});  // the finger goes on, the germ is on its way back
        }
        const double seconds = std::fabs((c.to.x + c.to.y) / 2700.0);
        if (seconds > 0.15) {
            wait(seconds - 0.08);
            EXPECT_GT(germ(3)->position().distance(origin), 1.f);
            wait(0.15);
        } else {
            wait(0.1);
        }
        EXPECT_LT(germ(3)->position().distance(origin), 0.01f);
        if (!c.release) up(c.to);
        wait(0.1);
    }
}

TEST_F(StomachInsectsTest, ABurstFadesFromTheCounterLeftByTheLastPop) {
    callTray();
    const Vec2 first = dropOnTray(3, trayTarget(100.f));
    wait(0.3);
    const Vec2 second = dropOnTray(8, trayTarget(-150.f));
    wait(0.3);

    tap(first);
    wait(0.1);
    EXPECT_FALSE(shown(tagPath(3)));  // the popped germ goes at the first fade step
    EXPECT_TRUE(shown("@image:germs_pop-Stomach.png"));
    wait(0.9);

    // The counter has fallen from 255 by 15 every 0.1 s; the new burst starts from there.
    tap(second);
    EXPECT_TRUE(shown("@image:germs_pop-Stomach.png"));
    EXPECT_LE(burst()->opacity(), 255 - 15 * 9);
    EXPECT_EQ(burst()->position(), germ(8)->position());
    wait(0.7);
    EXPECT_TRUE(shown("@image:germs_pop-Stomach.png"));
    // It vanishes 1.8 s after the first pop, long before a fresh burst's 1.8 s.
    wait(0.15);
    EXPECT_FALSE(shown("@image:germs_pop-Stomach.png"));
}

}  // namespace
}  // namespace game::test
