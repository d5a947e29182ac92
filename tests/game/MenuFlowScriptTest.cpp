// The menu flow runner script at the sizes it names, with its trace checked: which screens
// start and how, the taps and the pop-up sound, the title's messages, and the end of the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;


class MenuFlowScriptTest : public GameFixture {};

TEST_F(MenuFlowScriptTest, TitleSelectionExaminationAndBackOut) {
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        std::string errors;
        EXPECT_EQ(playScript(e2eScript("menu-flow.script"), size, errors), 0) << errors;

        std::vector<std::string> started;
        for (const auto& e : eventsOf(Kind::Scene)) {
            std::ostringstream line;
            line << e.name << " " << e.transition;
            if (e.transition != "none") line << " " << e.duration;
            started.push_back(line.str());
        }
        // With seed 1 the first patient needs the kidney, the second the lungs.
        EXPECT_EQ(started, (std::vector<std::string>{
                               "Splash none",
                               "SelectionScreen progress 1",
                               "ThermometerScreenKidney fade 1",
                               "SelectionScreen fade 1",
                               "ThermometerScreenLungs fade 1",
                               "SelectionScreen fade 1",
                               "Splash fade 1",
                           }));
        // Play and the pop-up tap; the patient has no sound. Every waiting room chimes its
        // pop-up at 2.88 s, the last one during its fade back to the title.
        EXPECT_EQ(sounds(), (std::vector<std::string>{"btntap.mp3", "popup-sound.mp3", "btntap.mp3", "popup-sound.mp3",
                                                      "popup-sound.mp3"}));
        // The title asks for its boast once (the second title ends before 3 s); each waiting
        // room asks for the interstitial at 2 s.
        std::vector<std::string> menuMessages;
        for (const auto& m : messages())
            if (m == "showCharBoast" || m == "callAdmobIntersitial") menuMessages.push_back(m);
        EXPECT_EQ(menuMessages, (std::vector<std::string>{"showCharBoast", "callAdmobIntersitial",
                                                          "callAdmobIntersitial", "callAdmobIntersitial"}));
        EXPECT_TRUE(driver().hasEnded());
        EXPECT_EQ(eventsOf(Kind::End).size(), 1u);
        EXPECT_TRUE(eventsOf(Kind::Missing).empty());
    }
}

}  // namespace
}  // namespace game::test
