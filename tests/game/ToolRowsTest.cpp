// Every tool row of the screens whose tools are rows of the frame: at the screen's start (or
// where an e2e play has brought it), the frame gives a row's tool only where the row's stage
// gate is open. A button that gives its tool hides behind the empty slot, the toolbox waits and
// the tool comes into the hand above everything, with its contact marker and parts; dragged
// away from the patient it follows the finger; let go there it leaves the hand, its button
// shows again and the toolbox answers. A button whose stage has not come stays where it is,
// nothing comes into the hand and the toolbox keeps answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/scene/Menu.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

struct Row {
    const char* screen;
    const char* button;  // the row's button image
    bool givesAtStart;
    const char* held;        // the tool in the hand it gives; empty where the row's take makes none
    const char* marker;      // the unseen child of the tool in the hand that decides its contact; empty: none
    const char* parts = "";  // the seen children the tool in the hand comes with, between spaces
    /// The screen's row at a later stage: this e2e script, played up to its first line that
    /// starts with `playedUpTo`, brings the screen there (and leaves its toolbox open).
    const char* playedScript = "";
    const char* playedUpTo = "";
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.screen << " " << r.button; }

/// Whether the tool in the hand has a child of this image, seen or unseen.
bool carries(const engine::Node* tool, const std::string& image, bool seen) {
    const auto& parts = tool->children();
    return std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
        const bool unseen = !part->isVisible() || part->opacity() == 0;
        return part->imageName() == image && unseen != seen;
    });
}

class ToolRowsTest : public GameFixture, public ::testing::WithParamInterface<Row> {
protected:
    /// Opens the row's screen, at its start or as far as the row's script goes.
    void open(const Row& row) {
        if (!*row.playedScript) {
            start(row.screen);
            tap("@tag:99/99");
            wait(0.3);
            return;
        }
        const std::filesystem::path part = ::testing::TempDir() + row.button + ".played.script";
        {
            std::ifstream in(e2eScript(row.playedScript));
            std::ofstream out(part);
            for (std::string line; std::getline(in, line) && line.rfind(row.playedUpTo, 0) != 0;) out << line << "\n";
        }
        std::string errors;
        ASSERT_EQ(playScript(part, {720, 1280}, errors), 0) << errors;
        ASSERT_EQ(scene(), row.screen);
    }
    /// Whether the toolbox button (and the next button beside it) answer a tap.
    bool toolboxAnswers() { return static_cast<engine::Menu*>(find("@tag:99"))->isTouchEnabled(); }
    /// Two points away from the patient and the column, where no tool finds work.
    engine::Vec2 corner(float dx) {
        const engine::Size size = director().winSize();
        return {(0.85f - dx) * size.width, 0.95f * size.height};
    }
};

TEST_P(ToolRowsTest, AButtonGivesItsToolOnlyOnceItsStageHasCome) {
    const Row& row = GetParam();
    open(row);
    if (HasFatalFailure()) return;
    engine::Node* button = newest(row.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(platform::GameDriver::isShown(button));
    const int heldBefore = *row.held ? count(row.held) : 0;

    ASSERT_TRUE(toolboxAnswers());

    down(anchor(button));

    EXPECT_EQ(platform::GameDriver::isShown(button), !row.givesAtStart);
    EXPECT_EQ(toolboxAnswers(), !row.givesAtStart);
    if (!*row.held) return;
    if (!row.givesAtStart) {
        EXPECT_EQ(count(row.held), heldBefore);
        return;
    }
    ASSERT_EQ(count(row.held), heldBefore + 1);
    engine::Node* tool = newest(row.held);
    EXPECT_TRUE(platform::GameDriver::isShown(tool));
    EXPECT_EQ(tool->localZOrder(), INT_MAX);
    if (*row.marker) {
        EXPECT_TRUE(carries(tool, row.marker, false)) << "the tool carries its contact marker, unseen";
    }
    std::istringstream parts(row.parts);
    for (std::string image; parts >> image;) EXPECT_TRUE(carries(tool, image, true)) << "the tool carries " << image;

    // The tool hangs from the finger as its row says: from one point to the next it moves with it.
    move(corner(0.f));
    const engine::Vec2 first = anchor(tool);
    move(corner(0.1f));
    const engine::Vec2 second = anchor(tool);
    EXPECT_NEAR(second.x - first.x, corner(0.1f).x - corner(0.f).x, 0.01f);
    EXPECT_NEAR(second.y - first.y, 0.f, 0.01f);
    EXPECT_FALSE(toolboxAnswers()) << "the toolbox waits while the tool is in the hand";

    up(corner(0.1f));

    EXPECT_FALSE(platform::GameDriver::isShown(tool));
    EXPECT_TRUE(platform::GameDriver::isShown(button));
    EXPECT_TRUE(toolboxAnswers());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ToolRowsTest,
    ::testing::Values(
        // The examinations: strictly in turn, the stethoscope first.
        Row{"ThermometerScreen", "button_01-Stomach.png", true, "stethoscope-Stomach.png", ""},
        Row{"ThermometerScreen", "button_02-Stomach.png", false, "therma-Stomach.png", ""},
        Row{"ThermometerScreen", "button_03-Stomach.png", false, "ECG_pipe-Stomach.png", ""},
        Row{"ThermometerScreen", "button_04-Stomach.png", false, "bpcheck_pipe1-Stomach.png", ""},
        Row{"ThermometerScreenKidney", "button_01.png", true, "stethoscope.png", "black_container.png"},
        Row{"ThermometerScreenKidney", "button_02.png", false, "therma.png", ""},
        Row{"ThermometerScreenLungs", "button_01-Lungs.png", true, "stethoscope-Lungs.png",
            "black_container-Lungs.png"},
        Row{"ThermometerScreenLungs", "button_04-Lungs.png", false, "bpcheck_pipe1-Lungs.png", ""},
        // The stomach's tools in any order, each until its work is done.
        Row{"OperationScreen", "button_011-Stomach.png", true, "injection_1-Stomach.png", "black_container-Stomach.png",
            "injection_back1-Stomach.png liquid-Stomach.png"},
        Row{"OperationScreen", "button_021-Stomach.png", true, "water_machine-Stomach.png",
            "black_container-Stomach.png"},
        Row{"OperationScreen", "button_031-Stomach.png", true, "inner_shower-Stomach.png",
            "black_container-Stomach.png"},
        Row{"OperationScreen", "button_041-Stomach.png", true, "dropper_2-Stomach.png", ""},
        Row{"StomachClose", "button_051-Stomach.png", true, "cotton-Stomach.png", ""},
        Row{"StomachClose", "button_061-Stomach.png", true, "vaccum-Stomach.png", "black_container-Stomach.png"},
        Row{"StomachClose", "button_071-Stomach.png", true, "lazer_camera-Stomach.png", "black_container-Stomach.png"},
        // The laser first; the tweezers come as it leaves, the water machine and the dropper later.
        Row{"LaserScreen", "button_05.png", true, "lazer.png", "black_container.png"},
        Row{"LaserScreen", "button_06.png", false, "teewzer.png", "black_container.png"},
        Row{"LaserScreen", "button_07.png", false, "water-mechine.png", "black_container.png"},
        Row{"LaserScreen", "button_08.png", false, "droper.png", ""},
        Row{"LaserScreenLungs", "button_05-Lungs.png", true, "lazer-Lungs.png", "black_container.png"},
        Row{"LaserScreenLungs", "button_06-Lungs.png", false, "water-mechine-Lungs.png", "black_container-Lungs.png"},
        Row{"LaserScreenLungs", "button_07-Lungs.png", false, "droper-Lungs.png", ""},
        Row{"LaserScreenLungs", "button_08-Lungs.png", false, "injection_1-Lungs.png", "black_container-Lungs.png"},
        Row{"LaserScreenLungs", "button_08-Lungs.png", true, "injection_1-Lungs.png", "black_container-Lungs.png",
            "injection_back1-Lungs.png liquid-Lungs.png", "laser-lungs.script", "# Injection"},
        // The three treatments in any order; the stapler once all three are done.
        Row{"InsectBlood", "camra.png", true, "vaccum.png", "black_container.png"},
        Row{"InsectBlood", "injection.png", true, "injection_1.png", "black_container.png"},
        Row{"InsectBlood", "blood-bag.png", true, "blood-injection.png", "black_container.png"},
        Row{"InsectBlood", "stappler.png", false, "", ""},
        // One stage after the other: the air machine first.
        Row{"AirPumpScreenLungs", "air-mechineBtn-Lungs.png", true, "", ""},
        Row{"AirPumpScreenLungs", "injectionBtn-Lungs.png", false, "injectionGp3-3-Lungs.png", ""},
        Row{"AirPumpScreenLungs", "blood-bagBtn-Lungs.png", false, "blood-injection-Lungs.png", ""},
        Row{"AirPumpScreenLungs", "stapplerBtn-Lungs.png", false, "", ""}),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string name = std::string(info.param.screen) + "_" + info.param.button;
        if (*info.param.playedScript) name += "_later";
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace game::test
