// The stomach closing screen and its germ close-up through the game fixture: the cotton's 86
// wiping moves with the sound cut at the lift, the close-up built once with overlapping germs hit
// by one tap, germ 16 going without a burst, and the vacuum finishing while the camera has taken
// the tool out of the hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Trace.h"
#include "engine/scene/Sprite.h"
#include "game/layout/Utils.h"
#include "tests/game/StomachTestSupport.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

const char* kCottonButton = "@image:button_051-Stomach.png";
const char* kVacuumButton = "@image:button_061-Stomach.png";
const char* kCameraButton = "@image:button_071-Stomach.png";
const char* kCotton = "@image:cotton-Stomach.png";
const char* kVacuum = "@image:vaccum-Stomach.png";
const char* kCamera = "@image:lazer_camera-Stomach.png";
const char* kCottonDirt = "@image:dirt_5-Stomach.png";
const char* kVacuumPatch = "@image:dirt_6-Stomach.png";
const char* kCameraTarget = "@image:black_container-Stomach.png";
const char* kBackdrop = "@tag:40";

class StomachCloseTest : public StomachFixture {
protected:
    void SetUp() override {
        start("StomachClose");
        openToolbox();
    }
    /// The vacuum and the camera are held below and left of the finger.
    static Vec2 held() { return {-Utils::getWidth(25.f), -Utils::getHeight(200.f)}; }
    /// Takes the vacuum or the camera and puts its tip on the target.
    void touchWith(const char* button, const char* tool, const char* target) {
        const Vec2 tip = takeTool(button, tool, held());
        move(centre(node(target)) - tip);
    }
    std::string germ(int n) { return std::string(kBackdrop) + "/50/" + std::to_string(n); }
    /// Opens the close-up with the camera and waits until it has slid in and touch is back.
    void openGermView() {
        touchWith(kCameraButton, kCamera, kCameraTarget);
        up(Vec2{5, 5});
        wait(1.0);
    }
    int pauses(std::size_t since) {
        int n = 0;
        for (const auto& e : driver().eventsSince(since))
            n += e.kind == engine::TraceEvent::Kind::Sound && e.op == "pause-all" ? 1 : 0;
        return n;
    }
};

TEST_F(StomachCloseTest, TheCottonWipesFor86MovesAndItsSoundStopsAtTheLift) {
    const Vec2 dirt = centre(node(kCottonDirt));
    down(kCottonButton);
    driver().rub(dirt, 10);
    const auto lift = mark();
    up(dirt);
    EXPECT_EQ(pauses(lift), 1);
    EXPECT_FALSE(shown(kCotton));
    EXPECT_EQ(node(kCottonDirt)->opacity(), 255 - 3 * 10);

    down(kCottonButton);
    driver().rub(dirt, 75);
    EXPECT_TRUE(shown(kCottonDirt));
    EXPECT_EQ(node(kCottonDirt)->opacity(), 0);
    driver().rub(dirt, 1);
    EXPECT_FALSE(shown(kCottonDirt));
    EXPECT_NE(find("@image:pastelfirework.plist"), nullptr);
    EXPECT_EQ(countSounds("Cleaning.mp3"), 86);
    up(dirt);
    wait(0.7);
    EXPECT_TRUE(shown("@tag:1/20"));
    EXPECT_EQ(countSounds("sfx_swooshing.mp3"), 1);
}

TEST_F(StomachCloseTest, TheCloseUpIsBuiltOnceAndOneTapHitsOverlappingGerms) {
    openGermView();
    ASSERT_TRUE(shown(kBackdrop));
    EXPECT_EQ(node(kBackdrop)->position(), (Vec2{360.f, 640.f}));

    // The camera is not given out again.
    tap(kCameraButton);
    EXPECT_EQ(find(std::string(kCamera) + "#2"), nullptr);
    EXPECT_FALSE(shown(kCamera));

    // Germs 8 and 9 overlap: one tap hits both; the burst takes 9 away, 8 stays in sight.
    const Vec2 both = (centre(node(germ(8))) + centre(node(germ(9)))) * 0.5f;
    const Vec2 germ8At = node(germ(8))->position();
    tap(both);
    wait(0.15);
    const Vec2 takenAway{360.f, -256.f};  // (0.5 w, -0.2 h) in the inner screen
    EXPECT_FALSE(shown(germ(9)));
    EXPECT_EQ(node(germ(9))->position(), takenAway);
    EXPECT_TRUE(shown(germ(8)));
    EXPECT_EQ(node(germ(8))->position(), germ8At);

    // Germ 16 hides where it is, without a burst.
    const Vec2 burstAt = node("@image:germs_pop-Stomach.png")->position();
    const Vec2 germ16At = node(germ(16))->position();
    tap(centre(node(germ(16))) - Vec2{30, 0});
    wait(0.15);
    EXPECT_FALSE(shown(germ(16)));
    EXPECT_EQ(node(germ(16))->position(), germ16At);
    EXPECT_EQ(node("@image:germs_pop-Stomach.png")->position(), burstAt);

    // Every other germ still in place is tapped, never where germ 8 lies: the view still
    // closes, since the first tap counted germ 8.
    const Rect germ8Hit{centre(node(germ(8))) - Vec2{45, 45}, {90, 90}};
    for (int n = 1; n <= 18; ++n) {
        if (n == 8 || n == 9 || n == 16) continue;
        const std::string g = germ(n);
        if (node(g)->position() == takenAway) continue;  // hit by an earlier tap
        const Vec2 at = centre(node(g));
        ASSERT_FALSE(germ8Hit.containsPoint(at)) << "germ " << n;
        tap(at);
        wait(0.15);
    }
    wait(0.4);
    EXPECT_EQ(node(kBackdrop)->position(), (Vec2{1080.f, 640.f}));
    EXPECT_TRUE(shown("@tag:3/20"));
    EXPECT_EQ(find("@image:trsnsparent_bg-Stomach.png#2"), nullptr);
}

TEST_F(StomachCloseTest, TheVacuumFinishesEvenWhenTheCameraHasTakenTheHand) {
    touchWith(kVacuumButton, kVacuum, kVacuumPatch);
    up(Vec2{5, 5});
    // Within the vacuum's 1.5 s the camera opens the close-up, which empties the hand.
    openGermView();
    wait(1.0);
    EXPECT_TRUE(shown("@tag:2/20"));
    EXPECT_EQ(scene(), "StomachClose");
}

}  // namespace
}  // namespace game::test
