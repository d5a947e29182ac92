// The lungs surgery's runner scripts, played at every window size we test, with their traces
// checked: the screens in their order, the messages to the host layer in their order, the sounds
// of the air-pump screen in their order, and no missing file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/ScriptRunner.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e";

/// The "# key: value" lines at the top of a script.
std::map<std::string, std::string> header(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    const std::regex line(R"(^#\s*(\w+):\s*(.*\S)\s*$)");
    for (std::string text; std::getline(in, text) && text.rfind('#', 0) == 0;) {
        std::smatch m;
        if (std::regex_match(text, m, line)) out.emplace(m[1], m[2]);
    }
    return out;
}

std::vector<engine::Size> sizes(const std::string& list) {
    std::vector<engine::Size> out;
    std::istringstream in(list);
    for (std::string size; in >> size;) {
        const auto x = size.find('x');
        out.push_back({std::stof(size.substr(0, x)), std::stof(size.substr(x + 1))});
    }
    return out;
}

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    /// Every message the host layer gets, in order.
    std::vector<std::string> messages;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.script; }

class AirPumpSurgeryScriptTest : public GameFixture, public ::testing::WithParamInterface<Expected> {
protected:
    /// Effects played between the start of two scenes.
    std::vector<std::string> soundsBetween(const std::string& from, const std::string& to) const {
        std::vector<std::string> out;
        bool inside = false;
        for (const auto& e : events()) {
            if (e.kind == Kind::Scene) {
                if (e.name == from) inside = true;
                else if (e.name == to) inside = false;
            }
            if (inside && e.kind == Kind::Sound && e.op == "play") out.push_back(e.file);
        }
        return out;
    }
};

TEST_P(AirPumpSurgeryScriptTest, PlaysToTheNextPatientAtEverySize) {
    const Expected& expected = GetParam();
    const auto file = kScripts / expected.script;
    const auto head = header(file);
    std::ostringstream parseErrors;
    const auto script = platform::parseScript(file, parseErrors);
    ASSERT_TRUE(script) << parseErrors.str();
    ASSERT_TRUE(head.count("sizes"));

    for (const auto& size : sizes(head.at("sizes"))) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
        const std::uint32_t seed = head.count("seed") ? static_cast<std::uint32_t>(std::stoul(head.at("seed"))) : 1;
        prepare(size, seed);
        driver().launch();
        if (head.count("start")) {
            const int character = head.count("character") ? std::stoi(head.at("character")) : 1;
            ASSERT_TRUE(driver().startScreen(head.at("start"), character));
        }
        std::ostringstream errors;
        EXPECT_EQ(platform::runScript(driver(), *script, errors), 0) << errors.str();

        std::vector<std::string> track = scenes();
        EXPECT_EQ(track, expected.scenes);
        std::vector<std::string> missing;
        for (const auto& e : eventsOf(Kind::Missing)) missing.push_back(e.file);
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        EXPECT_EQ(messages(), expected.messages);
        // The air-pump screen: one fill per lung from the syringe and from the blood bag, then
        // a pin each.
        const std::vector<std::string> airPumpSounds{"syringe.mp3", "syringe.mp3", "syringe.mp3", "syringe.mp3",
                                                     "pinPlacement.mp3", "pinPlacement.mp3", "pinPlacement.mp3",
                                                     "pinPlacement.mp3", "pinPlacement.mp3"};
        EXPECT_EQ(soundsBetween("AirPumpScreenLungs", "FinalScreenLungs"), airPumpSounds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AirPumpSurgeryScriptTest,
    ::testing::Values(
        // From the title the selection, with this seed, picks the lungs; the title's and the
        // selection's own messages come first.
        Expected{"lungs-surgery.script",
                 {"Splash", "SelectionScreen", "ThermometerScreenLungs", "LaserScreenLungs", "AirPumpScreenLungs",
                  "FinalScreenLungs", "SelectionScreen"},
                 {"showCharBoast", "callAdmobIntersitial", "hideInMobi", "hideAdmob", "hideAdmob", "hideAdmob",
                  "hideAdmob", "hideAdmob"}},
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
