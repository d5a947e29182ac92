// The examination runner scripts, played from the patient selection to the next screen at every
// size we test, with their traces checked: the screens, the host messages and the sounds of the
// examination, each in order.
#include <gtest/gtest.h>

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

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e";
const engine::Size kSizes[] = {{640, 1136}, {720, 1280}, {1080, 1920}};

// Each tool's exit: fireworks with their chime, then the swoosh. The thermometer leaves with its
// display (two exits) and two more bursts.
const std::vector<std::string> kExaminationSounds{
    "heartBeat.mp3", "chime.mp3", "sfx_swooshing.mp3",                                 // stethoscope
    "chime.mp3", "sfx_swooshing.mp3", "chime.mp3", "sfx_swooshing.mp3", "chime.mp3", "chime.mp3",  // thermometer
    "chime.mp3", "sfx_swooshing.mp3",                                                  // heart reader
    "chime.mp3", "sfx_swooshing.mp3",                                                  // cuff
};

/// The script's "# seed: N": the seed with which the selection picks its surgery.
std::uint32_t seedOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind("# seed:", 0) == 0) return static_cast<std::uint32_t>(std::stoul(line.substr(7)));
    }
    return 1;
}

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    std::vector<std::string> messages;
};

class ExaminationScriptTest : public GameFixture, public ::testing::WithParamInterface<Expected> {
protected:
    /// Effects played while the examination ran.
    std::vector<std::string> examinationSounds(const std::string& examination) const {
        std::vector<std::string> out;
        bool inside = false;
        for (const auto& e : events()) {
            if (e.kind == TraceEvent::Kind::Scene) inside = e.name == examination;
            if (inside && e.kind == TraceEvent::Kind::Sound && e.op == "play") out.push_back(e.file);
        }
        return out;
    }
};

TEST_P(ExaminationScriptTest, PlaysFromTheSelectionToTheNextScreen) {
    const Expected& expected = GetParam();
    std::ostringstream parseErrors;
    const auto script = platform::parseScript(kScripts / expected.script, parseErrors);
    ASSERT_TRUE(script) << parseErrors.str();
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
        prepare(size, seedOf(kScripts / expected.script));
        driver().launch();
        ASSERT_TRUE(driver().startScreen("SelectionScreen", 1));
        std::ostringstream errors;
        EXPECT_EQ(platform::runScript(driver(), *script, errors), 0) << errors.str();

        EXPECT_EQ(scenes(), expected.scenes);
        EXPECT_EQ(messages(), expected.messages);
        EXPECT_EQ(examinationSounds(expected.scenes[2]), kExaminationSounds);
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExaminationScriptTest,
    ::testing::Values(
        Expected{"examination-stomach.script",
                 {"Splash", "SelectionScreen", "ThermometerScreen", "InsectsScreen"},
                 {"callAdmobIntersitial"}},
        Expected{"examination-kidney.script",
                 {"Splash", "SelectionScreen", "ThermometerScreenKidney", "LaserScreen"},
                 {"callAdmobIntersitial", "hideAdmob", "hideAdmob"}},
        Expected{"examination-lungs.script",
                 {"Splash", "SelectionScreen", "ThermometerScreenLungs", "LaserScreenLungs"},
                 {"callAdmobIntersitial", "hideInMobi", "hideAdmob"}}),
    [](const auto& info) {
        std::string name = std::filesystem::path(info.param.script).stem().string();
        for (auto& c : name) c = c == '-' ? '_' : c;
        return name;
    });

}  // namespace
}  // namespace game::test
