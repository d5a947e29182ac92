// The stomach operation through the game fixture: each spot reacts only to its own tool, a
// finished tool's button gives nothing, lifting the finger mid-task keeps the progress (the
// shower's 52 washing moves), and a dropper touching two spots in one move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/layout/Utils.h"
#include "tests/game/StomachTestSupport.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

struct Tool {
    std::string button;
    std::string inHand;
    bool operator==(const Tool&) const = default;
};
const Tool kInjection{"@image:button_011-Stomach.png", "@image:injection_1-Stomach.png"};
const Tool kShower{"@image:button_021-Stomach.png", "@image:water_machine-Stomach.png"};
const Tool kVacuum{"@image:button_031-Stomach.png", "@image:inner_shower-Stomach.png"};
// The first dropper image is the dropper's own button, offered over a spot.
const Tool kDropper{"@image:button_041-Stomach.png", "@image:dropper_2-Stomach.png#2"};

const char* kInjectionSpot = "@image:dirt_1-Stomach.png";
const char* kShowerSpot = "@image:dirt_2-Stomach.png";
std::string vacuumSpot(int k) { return "@image:dirt_3-Stomach.png#" + std::to_string(k); }
std::string dropperSpot(int k) { return "@image:dirt_4-Stomach.png#" + std::to_string(k); }
const char* kDropperButton = "@image:dropper_2-Stomach.png";

class StomachOperationTest : public StomachFixture {
protected:
    void SetUp() override { restart(); }
    void restart() {
        prepare();
        start("OperationScreen");
        openToolbox();
    }
    /// Takes the tool; returns where the finger goes so that its tip (the dropper, which has
    /// none: its middle) is on `target`.
    Vec2 fingerFor(const Tool& tool, Vec2 target) {
        // The vacuum is held below and left of the finger.
        const Vec2 held = tool == kVacuum ? Vec2{-Utils::getWidth(100.f), -Utils::getHeight(300.f)} : Vec2{};
        return target - takeTool(tool.button, tool.inHand, held);
    }
    /// Takes the tool and puts its tip on the target in one move.
    void touchWith(const Tool& tool, const std::string& target) {
        const Vec2 at = centre(node(target));
        move(fingerFor(tool, at));
    }
    struct Look {
        bool visible;
        int opacity;
        float scaleX, scaleY;
        Vec2 position;
        bool operator==(const Look&) const = default;
    };
    Look look(const std::string& selector) {
        engine::Node* n = node(selector);
        return {n->isVisible(), n->opacity(), n->scaleX(), n->scaleY(), n->position()};
    }
};

TEST_F(StomachOperationTest, EachSpotReactsOnlyToItsOwnTool) {
    struct Case {
        Tool tool;
        std::string spot;
    };
    const std::vector<Case> cases{
        {kInjection, kShowerSpot}, {kInjection, vacuumSpot(1)}, {kInjection, dropperSpot(3)}, {kShower, kInjectionSpot},
        {kShower, vacuumSpot(2)},  {kShower, dropperSpot(2)},   {kVacuum, kInjectionSpot},    {kVacuum, kShowerSpot},
        {kVacuum, dropperSpot(1)}, {kDropper, kInjectionSpot},  {kDropper, kShowerSpot},      {kDropper, vacuumSpot(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool.inHand + " over " + c.spot);
        restart();
        const Look before = look(c.spot);
        const auto since = mark();
        touchWith(c.tool, c.spot);
        wait(1.5);
        EXPECT_EQ(look(c.spot), before);
        if (!(c.tool == kVacuum)) {
            EXPECT_EQ(countSounds("Sucking-pump.wav", since), 0);
        }
        if (!(c.tool == kInjection)) {
            EXPECT_EQ(countSounds("syringe.mp3", since), 0);
        }
        if (!(c.tool == kDropper)) {
            EXPECT_FALSE(shown(kDropperButton));
        }
        up(Vec2{5, 5});
    }
}

TEST_F(StomachOperationTest, AFinishedToolsButtonGivesNothing) {
    touchWith(kInjection, kInjectionSpot);
    up(Vec2{5, 5});
    wait(2.5);  // injected, flung off, its button ticked
    ASSERT_TRUE(shown("@tag:1/20"));
    ASSERT_EQ(find(kInjection.inHand), nullptr);

    tap(kInjection.button);
    EXPECT_TRUE(shown(kInjection.button));
    EXPECT_EQ(find(kInjection.inHand), nullptr);
    EXPECT_EQ(countSounds("syringe.mp3"), 1);
}

TEST_F(StomachOperationTest, TheShowerWashesFor52MovesAcrossALiftOfTheFinger) {
    const Vec2 finger = fingerFor(kShower, centre(node(kShowerSpot)) - Vec2{4, 4});
    driver().rub(finger, 20);
    up(finger);
    EXPECT_FALSE(shown(kShower.inHand));
    EXPECT_EQ(node(kShowerSpot)->opacity(), 255 - 5 * 20);

    // A fresh shower from the button; the spot keeps its wash.
    down(kShower.button);
    EXPECT_TRUE(shown(kShower.inHand));
    driver().rub(finger, 31);
    EXPECT_TRUE(shown(kShowerSpot));
    EXPECT_EQ(node(kShowerSpot)->opacity(), 0);
    driver().rub(finger, 1);
    EXPECT_FALSE(shown(kShowerSpot));
    EXPECT_EQ(countSounds("Clean-Cuts.mp3"), 52);
    up(finger);
    wait(0.7);
    EXPECT_TRUE(shown("@tag:2/20"));
}

TEST_F(StomachOperationTest, ADropperTouchingTwoSpotsMarksBothButTreatsTheLast) {
    // The dropper's middle between spots 2 and 4, below spot 1.
    takeTool(kDropper.button, kDropper.inHand);
    const Rect dropper = node(kDropper.inHand)->worldBoundingBox();
    const Rect s1 = node(dropperSpot(1))->worldBoundingBox();
    const Vec2 between{(centre(node(dropperSpot(2))).x + centre(node(dropperSpot(4))).x) / 2,
                       s1.minY() - dropper.size.height / 2 - 2};
    move(between);
    const Rect held = node(kDropper.inHand)->worldBoundingBox();
    ASSERT_TRUE(held.intersectsRect(node(dropperSpot(2))->worldBoundingBox()));
    ASSERT_TRUE(held.intersectsRect(node(dropperSpot(4))->worldBoundingBox()));
    ASSERT_FALSE(held.intersectsRect(s1));
    up(between);

    // The button is offered over spot 4, the last one touched.
    engine::Node* spot4 = node(dropperSpot(4));
    ASSERT_TRUE(shown(kDropperButton));
    EXPECT_EQ(node(kDropperButton)->position(), (Vec2{spot4->position().x + spot4->boundingBox().size.width / 2,
                                                      spot4->position().y + Utils::getHeight(50.f)}));
    for (int squeeze = 0; squeeze < 4; ++squeeze) {
        tap(kDropperButton);
        wait(0.2);
    }
    EXPECT_FALSE(shown(dropperSpot(4)));
    EXPECT_TRUE(shown(dropperSpot(2)));
    EXPECT_EQ(countSounds("dropper.mp3"), 3);
    // The column waits for the next touch on the screen to end.
    EXPECT_FALSE(shown("@tag:4"));
    tap(Vec2{600, 700});
    EXPECT_TRUE(shown("@tag:4"));

    // Spots 3 and 1 follow; spot 1 is the fourth spot reached, so after it the dropper is
    // done, though spot 2 was never treated. Spot 1 is approached from above, where it is the
    // first spot the dropper meets.
    for (int k : {3, 1}) {
        SCOPED_TRACE("spot " + std::to_string(k));
        takeTool(kDropper.button, kDropper.inHand);
        const Vec2 spot = centre(node(dropperSpot(k)));
        for (float dy = 300.f; dy >= 0.f && !shown(kDropperButton); dy -= 2.f) move(spot + Vec2{0, dy});
        up(Vec2{5, 5});
        ASSERT_TRUE(shown(kDropperButton));
        for (int squeeze = 0; squeeze < 4; ++squeeze) {
            tap(kDropperButton);
            wait(0.2);
        }
        EXPECT_FALSE(shown(dropperSpot(k)));
        tap(Vec2{600, 700});
    }
    wait(0.5);
    EXPECT_TRUE(shown("@tag:4/20"));
    EXPECT_TRUE(shown(dropperSpot(2)));
}

}  // namespace
}  // namespace game::test
