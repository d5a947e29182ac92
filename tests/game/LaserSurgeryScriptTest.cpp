// The runner scripts of the laser screens, played at every size we test with their traces
// checked: the whole kidney surgery from the title to the next patient, and the lungs laser
// screen from its examination to the air-pump screen; the screens, the host messages and the
// sounds of the laser and kidney treatment screens, each in order, and no missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Sounds = std::vector<std::string>;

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
                                       "play chime.mp3", "play chime.mp3",   "play chime.mp3"} +
                                repeated("play pinPlacement.mp3", 5);

struct Expected {
    const char* script;
    std::vector<std::string> scenes;
    std::vector<std::string> messages;
    std::map<std::string, Sounds> sounds;  // by screen
};
void PrintTo(const Expected& e, std::ostream* os) { *os << e.script; }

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
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        std::string errors;
        EXPECT_EQ(playScript(file, size, errors), 0) << errors;

        EXPECT_EQ(scenes(), expected.scenes);
        EXPECT_EQ(messages(), expected.messages);
        for (const auto& [screen, sounds] : expected.sounds) EXPECT_EQ(soundsOf(screen), sounds) << screen;
        EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LaserSurgeryScriptTest,
    ::testing::Values(Expected{"kidney-surgery.script",
                               {"Splash", "SelectionScreen", "ThermometerScreenKidney", "LaserScreen", "InsectBlood",
                                "FinalScreen", "SelectionScreen"},
                               {"showCharBoast", "callAdmobIntersitial", "hideAdmob", "hideAdmob", "showCharBoast"},
                               {{"LaserScreen", kLaserSounds}, {"InsectBlood", kTreatmentSounds}}},
                      Expected{"laser-lungs.script",
                               {"Splash", "ThermometerScreenLungs", "LaserScreenLungs", "AirPumpScreenLungs"},
                               {"hideInMobi", "hideAdmob", "hideAdmob", "hideAdmob"},
                               {{"LaserScreenLungs", kLungsLaserSounds}}}),
    [](const auto& info) { return GameFixture::scriptTestName(info.param.script); });

}  // namespace
}  // namespace game::test
