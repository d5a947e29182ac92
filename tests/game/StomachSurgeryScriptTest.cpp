// The stomach surgery's runner script, played from the title to the next patient at every window
// size we test, with its trace checked: the screens in their order, the messages to the host
// layer in their order, the sounds of the three stomach screens, and no missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;


class StomachSurgeryScriptTest : public GameFixture {
protected:
    int count(const std::string& screen, const std::string& file) const {
        const auto s = soundsDuring(screen);
        return static_cast<int>(std::count(s.begin(), s.end(), file));
    }
};

TEST_F(StomachSurgeryScriptTest, PlaysFromTheTitleToTheNextPatientAtEverySize) {
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        std::string errors;
        EXPECT_EQ(playScript(e2eScript("stomach-surgery.script"), size, errors), 0) << errors;

        const std::vector<std::string> track{
            "Splash",          "SelectionScreen", "ThermometerScreen",  "InsectsScreen",
            "OperationScreen", "StomachClose",    "FinalScreenStomach", "SelectionScreen"};
        EXPECT_EQ(scenes(), track);
        const std::vector<std::string> told{"showCharBoast", "callAdmobIntersitial", "hideAdmob",
                                            "hideAdmob",     "showCharBoast",        "callAdmobIntersitial"};
        EXPECT_EQ(messages(), told);
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());

        // Nine pops, each with its sound, and nothing else on the germ removal.
        EXPECT_EQ(soundsDuring("InsectsScreen"), std::vector<std::string>(9, "Trig Mirrors.mp3"));
        // The operation: one injection, three squeezes on each of four spots, and three tools
        // flung off (the dropper is put away).
        EXPECT_EQ(count("OperationScreen", "syringe.mp3"), 1);
        EXPECT_EQ(count("OperationScreen", "dropper.mp3"), 12);
        EXPECT_EQ(count("OperationScreen", "sfx_swooshing.mp3"), 3);
        // The closing: the cotton and the vacuum fly off; the camera's close-up is silent.
        EXPECT_EQ(count("StomachClose", "sfx_swooshing.mp3"), 2);
    }
}

}  // namespace
}  // namespace game::test
