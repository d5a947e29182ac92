// The helper toolkit: hit and contact tests, random numbers, jelly, device scale, sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using engine::Vec2;

// The position is where the anchor lands, so the default anchor centres the box on it: {100, 100}
// with size 40 x 20 spans 80..120 x 90..110. With anchor {0, 0} the position is the lower left
// corner instead. The expected numbers in the hit and contact tests rest on this.
engine::RefPtr<engine::Node> box(Vec2 position, engine::Size size, Vec2 anchor = {0.5f, 0.5f}) {
    auto n = engine::Node::create();
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    n->setPosition(position);
    return n;
}

class HelpingTest : public GameFixture {};

TEST_F(HelpingTest, BoxTestsCountEdgesAsInside) {
    launch();
    auto a = box({100, 100}, {40, 20});  // box 80..120 x 90..110
    EXPECT_TRUE(helping::ifContainPoint(a.get(), {120, 110}));
    EXPECT_TRUE(helping::ifContainPoint(a.get(), {80, 90}));
    // Half a pixel past the right edge at 120, with y well inside, so only the x bound can reject
    // it.
    EXPECT_FALSE(helping::ifContainPoint(a.get(), {120.5f, 100}));

    auto touching = box({140, 100}, {40, 20});  // shares the edge x = 120
    // Its left edge is 141 - 20 = 121, one pixel clear of the first box.
    auto apart = box({141, 100}, {40, 20});
    EXPECT_TRUE(helping::ifColllide(a.get(), touching.get()));
    EXPECT_FALSE(helping::ifColllide(a.get(), apart.get()));

    // Scale and rotation change the box the tests use.
    a->setScale(2.f);
    // Doubled around its centre the box spans 60..140 x 80..120, so x = 60 lies just on the edge
    // and far outside the unscaled box.
    EXPECT_TRUE(helping::ifContainPoint(a.get(), {60, 100}));
    a->setScale(1.f);
    // The scale goes back to 1 first, so that the turn alone explains the result. A quarter turn
    // swaps the sides to 90..110 x 80..120: 119 is now inside in y but outside in x.
    a->setRotation(90.f);
    EXPECT_TRUE(helping::ifContainPoint(a.get(), {100, 119}));
    EXPECT_FALSE(helping::ifContainPoint(a.get(), {119, 100}));
}

TEST_F(HelpingTest, ChildTestsWorkInWindowCoordinates) {
    launch();
    // A parent at (200, 300), scaled 2, anchored at its lower left; the child sits at (10, 5)
    // in it, so at (220, 310) in the window, with a 30 x 20 box.
    auto parent = box({200, 300}, {100, 100}, {0, 0});
    parent->setScale(2.f);
    auto child = box({10, 5}, {30, 20});
    parent->addChild(child);

    // The parent's scale applies to the child's offset: 200 + 2 * 10 = 220 and 300 + 2 * 5 = 310.
    const Vec2 p = helping::getPositionInParent(parent.get(), child.get());
    EXPECT_FLOAT_EQ(p.x, 220.f);
    EXPECT_FLOAT_EQ(p.y, 310.f);

    // Hit box centred on the world position: 205..235 x 300..320.
    EXPECT_TRUE(helping::childContainsPoint(parent.get(), child.get(), {205, 300}));
    EXPECT_TRUE(helping::childContainsPoint(parent.get(), child.get(), {235, 320}));
    // The parent's scale moves the child but does not enlarge its hit box: 220 + 15 = 235 is the
    // last x inside. A box doubled to 60 wide would reach 250 and accept this point.
    EXPECT_FALSE(helping::childContainsPoint(parent.get(), child.get(), {236, 310}));

    // Contact box extends right and up from it: 220..250 x 310..330.
    auto left = box({210, 320}, {20, 20}, {1, 0});   // 190..210: left of 220
    auto right = box({250, 320}, {20, 20}, {0, 0});  // starts at 250: touches
    // This box touches the child's centred hit box, 205..235 x 300..320, so the result is false
    // only because the contact test uses the other box. The two tests of one child are not
    // interchangeable.
    EXPECT_FALSE(helping::childCollision(parent.get(), child.get(), left.get()));
    EXPECT_TRUE(helping::childCollision(parent.get(), child.get(), right.get()));

    // Two children: the second parent at (250, 330) puts its child's box corner on the first's.
    auto parentB = box({250, 330}, {10, 10}, {0, 0});
    auto childB = box({0, 0}, {5, 5});
    parentB->addChild(childB);
    EXPECT_TRUE(helping::childToChildCollision(parent.get(), child.get(), parentB.get(), childB.get()));
    // One pixel to the right, the second contact box starts at x = 251, past the first one's right
    // edge at 250.
    parentB->setPosition(251, 330);
    EXPECT_FALSE(helping::childToChildCollision(parent.get(), child.get(), parentB.get(), childB.get()));
}

TEST_F(HelpingTest, DistanceIsTheStraightLineBetweenTwoPoints) {
    launch();
    EXPECT_FLOAT_EQ(helping::distanceBetweenTwoPoints({1, 2}, {4, 6}), 5.f);
    EXPECT_FLOAT_EQ(helping::distanceBetweenTwoPoints({-3, 0}, {-3, 0}), 0.f);
}

TEST_F(HelpingTest, RandomIntStaysInBoundsAndSpreadsEvenly) {
    launch();
    std::map<int, int> counts;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) ++counts[helping::randomInt(1, 3)];
    // The size has to be checked before the loop below, because operator[] adds missing keys.
    // Three keys, each then found well filled for 1, 2 and 3, also rule out a value beyond the
    // bounds.
    ASSERT_EQ(counts.size(), 3u);
    for (int v = 1; v <= 3; ++v) {
        // An even spread gives about 1000 draws per value; the limits of 840 and 1170 leave room
        // for chance.
        EXPECT_GT(counts[v], kDraws * 0.28) << v;
        EXPECT_LT(counts[v], kDraws * 0.39) << v;
    }
    std::map<int, int> pair;
    for (int i = 0; i < 200; ++i) ++pair[helping::randomInt(1, 2)];
    EXPECT_EQ(pair.size(), 2u);
    // The map is ordered, so its first and last keys are the smallest and largest draws: both
    // bounds can come up.
    EXPECT_EQ(pair.begin()->first, 1);
    EXPECT_EQ(pair.rbegin()->first, 2);
    for (int i = 0; i < 100; ++i) {
        const int r = helping::randomInt(-2, 2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
    }
    EXPECT_EQ(helping::randomInt(7, 7), 7);
}

TEST_F(HelpingTest, SeededRunsRepeatTheirRandomNumbers) {
    // Each call prepares the game anew with its seed, then joins twenty draws and a shuffled list
    // into one vector. A single comparison thus covers both helpers, and either one drawing from
    // an unseeded source would break the equality.
    const auto draw = [this](std::uint32_t seed) {
        prepare({720, 1280}, seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(helping::randomInt(0, 1000));
        std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
        helping::randomArray(shuffled);
        out.insert(out.end(), shuffled.begin(), shuffled.end());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST_F(HelpingTest, RandomArrayShufflesInPlace) {
    launch();
    std::vector<int> values(50);
    for (int i = 0; i < 50; ++i) values[i] = i;
    auto& result = helping::randomArray(values);
    EXPECT_EQ(&result, &values);
    // Sorting a copy keeps the shuffled order for the comparison below, while the sorted copy
    // shows that no value was lost or doubled.
    auto sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_NE(values, sorted);
    std::vector<int> none;
    EXPECT_TRUE(helping::randomArray(none).empty());
}

/// The extremes of a node's scale over some frames.
struct ScaleRange {
    // The extremes start crossed over, so the first add() replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    void add(const engine::Node& n) {
        minX = std::min(minX, n.scaleX());
        maxX = std::max(maxX, n.scaleX());
        minY = std::min(minY, n.scaleY());
        maxY = std::max(maxY, n.scaleY());
    }
};

TEST_F(HelpingTest, JellyOncePlaysOnceAndEndsWhereItStarted) {
    launch();
    auto node = box({100, 100}, {50, 50});
    // Unequal scales show that each axis swings around its own start value: 0.72..0.84 in x and
    // 0.54..0.63 in y.
    node->setScale(0.8f, 0.6f);
    screen()->addChild(node);

    helping::createJellyAnimationOnce(node.get());
    ScaleRange range;
    // The 24 frames outlast the jelly, so the checks after the loop see the node at rest.
    for (int frame = 0; frame < 24; ++frame) {
        // A second tap during the jelly is ignored: it would squash around the squashed scale.
        if (frame == 8) helping::createJellyAnimationOnce(node.get());
        frames(1);
        range.add(*node);
    }
    EXPECT_NEAR(range.maxX, 0.8f * 1.05f, 1e-4f);
    EXPECT_NEAR(range.minX, 0.8f * 0.9f, 1e-4f);
    EXPECT_NEAR(range.maxY, 0.6f * 1.05f, 1e-4f);
    EXPECT_NEAR(range.minY, 0.6f * 0.9f, 1e-4f);
    // 0.3 s in all, back at the start.
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.6f);
}

TEST_F(HelpingTest, JellyOnceLeavesAMovingNodeAlone) {
    launch();
    auto node = box({100, 100}, {50, 50});
    screen()->addChild(node);
    // The move is still running when the jelly is asked for, and it is not a jelly itself: another
    // kind of action blocks the call too.
    node->runAction(engine::moveTo(1.0, {300, 100}));
    frames(1);
    helping::createJellyAnimationOnce(node.get());
    // The check has to fall within the 0.3 s a jelly would take. Later the scale would be back at
    // 1 either way and prove nothing.
    wait(0.15);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.f);
}

TEST_F(HelpingTest, EndlessJellySwingsAroundTheStartScale) {
    launch();
    auto node = box({100, 100}, {50, 50});
    node->setScale(2.f);
    screen()->addChild(node);
    helping::createJellyAnimation(node.get());
    // Squashed (2.1, 1.8) and stretched (1.8, 2.1), 0.5 s each way: within the first second
    // and in every second after.
    for (int second = 0; second < 4; ++second) {
        // A fresh range for each round makes every second reach both extremes by itself; one
        // shared range would hide a swing that fades or stops.
        ScaleRange range;
        for (int frame = 0; frame < 62; ++frame) {
            frames(1);
            range.add(*node);
        }
        EXPECT_NEAR(range.maxX, 2.1f, 1e-3f) << second;
        EXPECT_NEAR(range.minX, 1.8f, 1e-3f) << second;
        EXPECT_NEAR(range.maxY, 2.1f, 1e-3f) << second;
        EXPECT_NEAR(range.minY, 1.8f, 1e-3f) << second;
    }
    // The endless jelly is still running as a single action, where the one-time jelly leaves none.
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(HelpingTest, ChangedImageKeepsTheOldRectangle) {
    launch();
    auto sprite = engine::Sprite::create("needleSelection.png");
    // Without a loaded image the size comparison below could pass on two empty sizes.
    ASSERT_GT(sprite->contentSize().width, 0.f);
    // Rectangle and size are copied before the change, as the sprite itself is altered in place.
    const engine::Rect rect = sprite->textureRect();
    const engine::Size size = sprite->contentSize();
    sprite->setPosition(50, 60);
    sprite->setScale(1.5f);
    helping::chnageImages(sprite.get(), "clockSelection.png");
    EXPECT_EQ(sprite->imageName(), "clockSelection.png");
    EXPECT_EQ(sprite->textureRect(), rect);
    EXPECT_EQ(sprite->contentSize(), size);
    EXPECT_EQ(sprite->position(), (Vec2{50, 60}));
    EXPECT_FLOAT_EQ(sprite->scale(), 1.5f);
}

struct DeviceScaleCase {
    engine::Size window;
    float result;
    std::optional<engine::Vec2> spriteScale;  // none: the sprite keeps its scale
};

// Rows with a sprite scale return width / 728 and stretch the sprite by width / 728 and height /
// 1024. In the other rows the sprite must stay untouched. With 1136 counted as 960, the 640 x 1136
// window gives 960 / 1024 = 0.9375 and the 1136 x 640 one 960 / 768 = 1.25.
TEST_F(HelpingTest, DeviceScalePerWindowSize) {
    const DeviceScaleCase cases[] = {
        {{1280, 720}, 1280.f / 728.f, Vec2{1280.f / 728.f, 720.f / 1024.f}},
        {{720, 1280}, 720.f / 728.f, Vec2{720.f / 728.f, 1.25f}},
        {{2048, 1536}, 1.5f, std::nullopt},
        {{1536, 2048}, 2.f, std::nullopt},
        {{1024, 768}, 1.f, std::nullopt},
        {{768, 1024}, 1.f, std::nullopt},
        // 1136 counts as 960 on whichever side it is.
        {{640, 1136}, 0.9375f, std::nullopt},
        {{1136, 640}, 1.25f, std::nullopt},
        {{480, 800}, 0.78125f, std::nullopt},
        {{1080, 1920}, 1080.f / 728.f, Vec2{1080.f / 728.f, 1.875f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.window));
        launch(c.window);
        auto sprite = box({100, 100}, {80, 40});
        // No row expects 0.5 as a new scale, so finding it afterwards means that the helper left
        // the sprite alone.
        sprite->setScale(0.5f);
        EXPECT_NEAR(helping::getDeviceScale(sprite.get()), c.result, 1e-5f);
        const Vec2 scale = c.spriteScale.value_or(Vec2{0.5f, 0.5f});
        EXPECT_NEAR(sprite->scaleX(), scale.x, 1e-5f);
        EXPECT_NEAR(sprite->scaleY(), scale.y, 1e-5f);
    }
}

TEST_F(HelpingTest, EffectsFollowTheSoundSettingButMusicDoesNot) {
    launch();
    settings().setBool(keys::sound, false);
    auto since = mark();
    helping::playSounds("chime.mp3");
    helping::playBackGroundSounds();
    EXPECT_TRUE(sounds(since).empty());
    const auto music = driver().eventsSince(since);
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().kind, TraceEvent::Kind::Music);
    EXPECT_EQ(music.back().op, "play");
    EXPECT_EQ(music.back().file, "background_music.mp3");

    settings().setBool(keys::sound, true);
    // A new mark keeps the events of the muted part out of the list compared below.
    since = mark();
    helping::playSounds("chime.mp3");
    EXPECT_EQ(sounds(since), std::vector<std::string>{"chime.mp3"});
}

}  // namespace
}  // namespace game::test
