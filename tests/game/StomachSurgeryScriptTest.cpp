// The stomach surgery's runner script, played from the title to the next patient at every window
// size we test, with its trace checked: the screens in their order, the messages to the host
// layer in their order, the sounds of the three stomach screens, and no missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/ScriptRunner.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;

const std::filesystem::path kScript =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e" / "stomach-surgery.script";
const engine::Size kSizes[] = {{640, 1136}, {720, 1280}, {728, 1024}, {1080, 1920}, {1536, 2048}};

/// The script's "# seed: N", with which the selection picks the stomach.
std::uint32_t seedOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind("# seed:", 0) == 0) return static_cast<std::uint32_t>(std::stoul(line.substr(7)));
    }
    return 1;
}

class StomachSurgeryScriptTest : public GameFixture {
protected:
    /// Effects played while the named screen ran.
    std::vector<std::string> soundsOf(const std::string& screen) const {
        std::vector<std::string> out;
        bool inside = false;
        for (const auto& e : events()) {
            if (e.kind == TraceEvent::Kind::Scene) inside = e.name == screen;
            if (inside && e.kind == TraceEvent::Kind::Sound && e.op == "play") out.push_back(e.file);
        }
        return out;
    }
    int count(const std::string& screen, const std::string& file) const {
        const auto s = soundsOf(screen);
        return static_cast<int>(std::count(s.begin(), s.end(), file));
    }
};

TEST_F(StomachSurgeryScriptTest, PlaysFromTheTitleToTheNextPatientAtEverySize) {
    std::ostringstream parseErrors;
    const auto script = platform::parseScript(kScript, parseErrors);
    ASSERT_TRUE(script) << parseErrors.str();
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
        prepare(size, seedOf(kScript));
        driver().launch();
        std::ostringstream errors;
        EXPECT_EQ(platform::runScript(driver(), *script, errors), 0) << errors.str();

        const std::vector<std::string> track{"Splash",        "SelectionScreen", "ThermometerScreen",
                                             "InsectsScreen", "OperationScreen", "StomachClose",
                                             "FinalScreenStomach", "SelectionScreen"};
        EXPECT_EQ(scenes(), track);
        const std::vector<std::string> told{"showCharBoast", "callAdmobIntersitial", "hideAdmob", "hideAdmob",
                                            "showCharBoast", "callAdmobIntersitial"};
        EXPECT_EQ(messages(), told);
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());

        // Nine pops, each with its sound, and nothing else on the germ removal.
        EXPECT_EQ(soundsOf("InsectsScreen"), std::vector<std::string>(9, "Trig Mirrors.mp3"));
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
