// The examination runner scripts, played from the patient selection to the next screen at every
// size we test, with their traces checked: the screens, the host messages and the sounds of the
// examination, each in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;


// Each tool's exit: fireworks with their chime, then the swoosh. The thermometer leaves with its
// display (two exits) and two more bursts.
const std::vector<std::string> kExaminationSounds{
    "heartBeat.mp3",     "chime.mp3",         "sfx_swooshing.mp3",  // stethoscope
    "chime.mp3",         "sfx_swooshing.mp3", "chime.mp3",
    "sfx_swooshing.mp3", "chime.mp3",         "chime.mp3",  // thermometer
    "chime.mp3",         "sfx_swooshing.mp3",               // heart reader
    "chime.mp3",         "sfx_swooshing.mp3",               // cuff
};

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    std::vector<std::string> messages;
};
void PrintTo(const Expected& e, std::ostream* os) { *os << e.script; }

class ExaminationScriptTest : public GameFixture, public ::testing::WithParamInterface<Expected> {};

TEST_P(ExaminationScriptTest, PlaysFromTheSelectionToTheNextScreen) {
    const Expected& expected = GetParam();
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        std::string errors;
        EXPECT_EQ(playScript(e2eScript(expected.script), size, errors, "SelectionScreen"), 0) << errors;

        EXPECT_EQ(scenes(), expected.scenes);
        EXPECT_EQ(messages(), expected.messages);
        EXPECT_EQ(soundsDuring(expected.scenes[2]), kExaminationSounds);
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExaminationScriptTest,
    ::testing::Values(Expected{"examination-stomach.script",
                               {"Splash", "SelectionScreen", "ThermometerScreen", "InsectsScreen"},
                               {"callAdmobIntersitial"}},
                      Expected{"examination-kidney.script",
                               {"Splash", "SelectionScreen", "ThermometerScreenKidney", "LaserScreen"},
                               {"callAdmobIntersitial", "hideAdmob", "hideAdmob"}},
                      Expected{"examination-lungs.script",
                               {"Splash", "SelectionScreen", "ThermometerScreenLungs", "LaserScreenLungs"},
                               {"callAdmobIntersitial", "hideInMobi", "hideAdmob"}}),
    [](const auto& info) { return GameFixture::scriptTestName(info.param.script); });

}  // namespace
}  // namespace game::test
