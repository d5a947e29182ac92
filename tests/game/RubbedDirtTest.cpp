// Dirt rubbed off stroke by stroke: the water machine washes the laser patient's dirt away in
// 256 strokes, the cotton wipes the stomach's in 86, the stomach's shower washes its spot in
// 52; the dirt shows what is left as its opacity, a move out of contact rubs nothing, and a
// busy phone's merged move counts every stroke it stands for.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/scene/Node.h"
#include "game/screens/frame/RubbedDirt.h"

namespace game {
namespace {

struct Case {
    const char* name;
    RubbedDirt::Rule rule;
    int strokesToGone;
    int opacityAfterTen;
};

constexpr RubbedDirt::Rule kShower{.step = 5, .goneFrom = INT_MIN, .goneTo = -1, .rubsOn = true};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RubbedDirtTest : public ::testing::TestWithParam<Case> {
protected:
    /// One move of the same touch, going `strokes` strokes.
    static engine::Touch stroke(int strokes) {
        return {.serial = 1, .travelled = static_cast<float>(strokes) * RubStrokes::kStrokeLength};
    }
    RubbedDirt::Rub rub(int strokes, bool inContact = true) {
        dirt_.moved(stroke(strokes));
        return dirt_.rub(node_.get(), inContact);
    }
    RubbedDirt dirt_{GetParam().rule};
    engine::RefPtr<engine::Node> node_ = engine::Node::create();
};

TEST_P(RubbedDirtTest, GoesAfterItsStrokesShowingWhatIsLeft) {
    const Case& c = GetParam();
    EXPECT_EQ(rub(1, false), RubbedDirt::Rub::NoContact);
    EXPECT_EQ(node_->opacity(), 255) << "out of contact nothing is rubbed";

    // The move onto the dirt counts one stroke; then one a move, and a merged move its nine.
    ASSERT_EQ(rub(1), RubbedDirt::Rub::Rubbing);
    ASSERT_EQ(rub(9), RubbedDirt::Rub::Rubbing);
    EXPECT_EQ(node_->opacity(), c.opacityAfterTen);

    for (int n = 11; n < c.strokesToGone; ++n) ASSERT_EQ(rub(1), RubbedDirt::Rub::Rubbing) << "stroke " << n;
    EXPECT_EQ(rub(1), RubbedDirt::Rub::Gone);
}

INSTANTIATE_TEST_SUITE_P(Tools, RubbedDirtTest,
                         ::testing::Values(Case{"WaterMachine", {.step = 1, .goneFrom = -5, .goneTo = -1}, 256, 245},
                                           Case{"Cotton", {.step = 3, .goneFrom = -9, .goneTo = -1}, 86, 225},
                                           Case{"Shower", kShower, 52, 205}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The shower washes on past its end: all strokes of a merged move count and the spot's opacity
// follows them, and each rub after is washed again; the cotton's wipe ends at its first stroke
// into the band, the dirt showing what was left before.
TEST(RubbedDirtRubsOnTest, EveryStrokeCountsPastTheEnd) {
    const auto node = engine::Node::create();
    const auto rub = [&](RubbedDirt& dirt, int strokes) {
        dirt.moved({.serial = 1, .travelled = static_cast<float>(strokes) * RubStrokes::kStrokeLength});
        return dirt.rub(node.get(), true);
    };
    RubbedDirt shower{kShower};
    ASSERT_EQ(rub(shower, 1), RubbedDirt::Rub::Rubbing);
    EXPECT_EQ(rub(shower, 51), RubbedDirt::Rub::Gone);
    EXPECT_EQ(node->opacity(), 251) << "-5, as a byte";
    EXPECT_EQ(rub(shower, 1), RubbedDirt::Rub::Gone);
    EXPECT_EQ(node->opacity(), 246);

    RubbedDirt cotton{{.step = 3, .goneFrom = -9, .goneTo = -1}};
    ASSERT_EQ(rub(cotton, 1), RubbedDirt::Rub::Rubbing);
    ASSERT_EQ(rub(cotton, 83), RubbedDirt::Rub::Rubbing);
    EXPECT_EQ(node->opacity(), 3);
    EXPECT_EQ(rub(cotton, 3), RubbedDirt::Rub::Gone);
    EXPECT_EQ(node->opacity(), 3);
}

}  // namespace
}  // namespace game
