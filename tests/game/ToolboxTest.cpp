// The toolbox column as every screen with a toolbox has it: the frame opens and closes it,
// switching the screen's touch as the screen says, and a tool leaves its button with the empty
// slot in the button's place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/Layer.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

struct Toolbox {
    const char* screen;
    const char* firstButton;  // image of the button whose tool can be taken at once
    const char* emptySlot;    // image of the empty slot
    bool touchAfterClosing;
};

void PrintTo(const Toolbox& t, std::ostream* os) { *os << t.screen; }

class ToolboxTest : public GameFixture, public ::testing::WithParamInterface<Toolbox> {
protected:
    void toolbox() {
        tap("@tag:99/99");
        wait(0.3);
    }
};

TEST_P(ToolboxTest, OpeningSwitchesTouchOnAndClosingOffWhereTheScreenSays) {
    const Toolbox& box = GetParam();
    start(box.screen);
    auto* layer = dynamic_cast<engine::Layer*>(screen());
    ASSERT_NE(layer, nullptr);
    toolbox();
    EXPECT_TRUE(layer->isTouchEnabled());
    toolbox();
    EXPECT_EQ(layer->isTouchEnabled(), box.touchAfterClosing);
}

TEST_P(ToolboxTest, ATakenToolLeavesTheEmptySlotInItsButtonsPlace) {
    const Toolbox& box = GetParam();
    start(box.screen);
    // Each opening lays out new buttons and a new empty slot.
    toolbox();
    toolbox();
    toolbox();
    engine::Node* button = newest(box.firstButton);
    engine::Node* slot = newest(box.emptySlot);
    ASSERT_TRUE(button && slot);
    ASSERT_TRUE(platform::GameDriver::isShown(button));
    EXPECT_FALSE(platform::GameDriver::isShown(slot));
    down(anchor(button));
    EXPECT_FALSE(platform::GameDriver::isShown(button));
    ASSERT_TRUE(platform::GameDriver::isShown(slot));
    EXPECT_FLOAT_EQ(anchor(slot).x, anchor(button).x);
    EXPECT_FLOAT_EQ(anchor(slot).y, anchor(button).y);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ToolboxTest,
    ::testing::Values(Toolbox{"ThermometerScreen", "button_01-Stomach.png", "empty-button-Lungs.png", true},
                      Toolbox{"ThermometerScreenKidney", "button_01.png", "empty-button.png", true},
                      Toolbox{"ThermometerScreenLungs", "button_01-Lungs.png", "empty-button-Lungs.png", true},
                      Toolbox{"OperationScreen", "button_021-Stomach.png", "empty-button.png", true},
                      Toolbox{"StomachClose", "button_061-Stomach.png", "empty-button.png", true},
                      Toolbox{"LaserScreen", "button_05.png", "empty-button.png", false},
                      Toolbox{"LaserScreenLungs", "button_05-Lungs.png", "empty-button-Lungs.png", false},
                      Toolbox{"InsectBlood", "camra.png", "empty-button.png", false},
                      Toolbox{"AirPumpScreenLungs", "air-mechineBtn-Lungs.png", "empty-button-Lungs.png", false}),
    [](const ::testing::TestParamInfo<Toolbox>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace game::test
