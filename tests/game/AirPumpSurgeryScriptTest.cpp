// The lungs surgery's runner scripts, played at every window size we test, with their traces
// checked: the screens in their order, the messages to the host layer in their order, the sounds
// of the air-pump screen in their order, and no missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    /// Every message the host layer gets, in order.
    std::vector<std::string> messages;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.script; }

class AirPumpSurgeryScriptTest : public GameFixture, public ::testing::WithParamInterface<Expected> {};

TEST_P(AirPumpSurgeryScriptTest, PlaysToTheNextPatientAtEverySize) {
    const Expected& expected = GetParam();
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        std::string errors;
        EXPECT_EQ(playScript(e2eScript(expected.script), size, errors), 0) << errors;

        std::vector<std::string> track = scenes();
        EXPECT_EQ(track, expected.scenes);
        std::vector<std::string> missing;
        for (const auto& e : eventsOf(Kind::Missing)) missing.push_back(e.file);
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        EXPECT_EQ(messages(), expected.messages);
        // The air-pump screen: one fill per lung from the syringe and from the blood bag, then
        // a pin each.
        const std::vector<std::string> airPumpSounds{"syringe.mp3",      "syringe.mp3",      "syringe.mp3",
                                                     "syringe.mp3",      "pinPlacement.mp3", "pinPlacement.mp3",
                                                     "pinPlacement.mp3", "pinPlacement.mp3", "pinPlacement.mp3"};
        EXPECT_EQ(soundsDuring("AirPumpScreenLungs"), airPumpSounds);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, AirPumpSurgeryScriptTest,
                         ::testing::Values(
                             // From the title the selection, with this seed, picks the lungs; the title's and the
                             // selection's own messages come first.
                             Expected{"lungs-surgery.script",
                                      {"Splash", "SelectionScreen", "ThermometerScreenLungs", "LaserScreenLungs",
                                       "AirPumpScreenLungs", "FinalScreenLungs", "SelectionScreen"},
                                      {"showCharBoast", "callAdmobIntersitial", "hideInMobi", "hideAdmob", "hideAdmob",
                                       "hideAdmob", "hideAdmob", "hideAdmob"}},
                             // Started on the air-pump screen: its own message, the next button's and the result
                             // screen's.
                             Expected{"lungs-airpump.script",
                                      {"Splash", "AirPumpScreenLungs", "FinalScreenLungs", "SelectionScreen"},
                                      {"hideAdmob", "hideAdmob", "hideAdmob"}}),
                         [](const auto& info) {
                             std::string name = std::filesystem::path(info.param.script).stem().string();
                             for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace game::test
