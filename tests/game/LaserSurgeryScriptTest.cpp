// The runner scripts of the laser screens, played at every size we test with their traces
// checked: the whole kidney surgery from the title to the next patient, and the lungs laser
// screen from its examination to the air-pump screen; the screens, the host messages and the
// sounds of the laser and kidney treatment screens, each in order, and no missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Sounds = std::vector<std::string>;

const engine::Size kSizes[] = {{640, 1136}, {720, 1280}, {728, 1024}, {1080, 1920}, {1536, 2048}};

/// A script header value ("# start: ThermometerScreenLungs"), or empty.
std::string header(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    const std::string prefix = "# " + key + ":";
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream value(line.substr(prefix.size()));
        std::string word;
        value >> word;
        return word;
    }
    return {};
}

Sounds repeated(const std::string& file, int times) { return Sounds(static_cast<std::size_t>(times), file); }
Sounds operator+(Sounds a, const Sounds& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The laser screen: the washed dirt's fireworks, then three drops on each of the four infections,
// treated one at a time.
const Sounds kLaserSounds = Sounds{"play chime.mp3"} + repeated("play dropper.mp3", 12);
// Each tap that ends on the lungs screen stops all effects, the looping shower among them.
const Sounds kLungsLaserSounds = repeated("stop-all", 3) + Sounds{"loop shower.mp3", "play chime.mp3", "stop-all"} +
                                 repeated("play dropper.mp3", 12) + repeated("play syringe.mp3", 2);
// Two germ views of eight pops each with their fireworks, two injections, two transfusions and
// five pins.
const Sounds kTreatmentSounds = repeated("play bugKilled1.mp3", 8) + Sounds{"play chime.mp3"} +
                                repeated("play bugKilled1.mp3", 8) +
                                Sounds{"play chime.mp3", "play syringe.mp3", "play chime.mp3", "play syringe.mp3",
                                       "play chime.mp3", "play chime.mp3", "play chime.mp3"} +
                                repeated("play pinPlacement.mp3", 5);

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    std::vector<std::string> messages;
    std::map<std::string, Sounds> sounds;  // by screen
};

class LaserSurgeryScriptTest : public GameFixture, public ::testing::WithParamInterface<Expected> {
protected:
    /// Effects played, looped and stopped while the screen ran (the shower loops on the lungs).
    Sounds soundsOf(const std::string& screen) const {
        Sounds out;
        bool inside = false;
        for (const auto& e : events()) {
            if (e.kind == TraceEvent::Kind::Scene) inside = e.name == screen;
            if (!inside || e.kind != TraceEvent::Kind::Sound) continue;
            out.push_back(e.file.empty() ? e.op : e.op + " " + e.file);
        }
        return out;
    }
};

TEST_P(LaserSurgeryScriptTest, PlaysAtEverySize) {
    const Expected& expected = GetParam();
    const auto file = e2eScript(expected.script);
    const std::string startAt = header(file, "start"), character = header(file, "character");
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
        std::string errors;
        EXPECT_EQ(playScript(file, size, errors, startAt, character.empty() ? 1 : std::stoi(character)), 0) << errors;

        EXPECT_EQ(scenes(), expected.scenes);
        EXPECT_EQ(messages(), expected.messages);
        for (const auto& [screen, sounds] : expected.sounds) EXPECT_EQ(soundsOf(screen), sounds) << screen;
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LaserSurgeryScriptTest,
    ::testing::Values(
        Expected{"kidney-surgery.script",
                 {"Splash", "SelectionScreen", "ThermometerScreenKidney", "LaserScreen", "InsectBlood", "FinalScreen",
                  "SelectionScreen"},
                 {"showCharBoast", "callAdmobIntersitial", "hideAdmob", "hideAdmob", "showCharBoast"},
                 {{"LaserScreen", kLaserSounds}, {"InsectBlood", kTreatmentSounds}}},
        Expected{"laser-lungs.script",
                 {"Splash", "ThermometerScreenLungs", "LaserScreenLungs", "AirPumpScreenLungs"},
                 {"hideInMobi", "hideAdmob", "hideAdmob", "hideAdmob"},
                 {{"LaserScreenLungs", kLungsLaserSounds}}}),
    [](const auto& info) {
        std::string name = std::filesystem::path(info.param.script).stem().string();
        for (auto& c : name) c = c == '-' ? '_' : c;
        return name;
    });

}  // namespace
}  // namespace game::test
