// The gameplay frame as the examination screens configure it: entry and exit, the toolbox
// wobble, the blink and the face reactions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/SettingsKeys.h"
#include "game/screens/frame/GameplayScreen.h"
#include "tests/game/ExaminationTestSupport.h"

namespace game::test {
namespace {

using engine::TraceEvent;

// Checks the behaviour that examination and laser screens share through GameplayScreen: entry and
// exit, the toolbox wobble, the blink and the face timers. A test opens a screen first, since
// frame() casts whichever screen is current, then calls the frame's methods or sends input and
// lets game time pass. Results are read from the node tree by selector, from the settings or from
// the recorded event trace. Waits add up along one timeline and several end just past a timer, so
// changing one shifts the checks after it.
class FrameTest : public ExaminationFixture {
protected:
    GameplayScreen& frame() {
        auto* s = dynamic_cast<GameplayScreen*>(screen());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    bool wobbling() { return find("@tag:99/99")->numberOfRunningActions() > 0; }
    // Needs a scene event already in the trace, because back() on an empty vector is undefined.
    TraceEvent lastScene() { return eventsOf(TraceEvent::Kind::Scene).back(); }
    /// Host messages since the title, which sends none before it has run 3 s.
    std::vector<std::string> messagesSinceLaunch() {
        for (std::size_t i = 0; i < events().size(); ++i) {
            if (events()[i].kind == TraceEvent::Kind::Scene) return messages(i);
        }
        return {};
    }
};

struct Entry {
    Exam exam;
    std::vector<std::string> initMessages;
    bool writesIsBottom;
    bool touchAtStart;
};
// GoogleTest finds this by argument-dependent lookup and names the screen in its output in place
// of the parameter's raw bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.exam.screen; }

class FrameEntryTest : public FrameTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(FrameEntryTest, InitialisesAndLeavesByTheBackKeyAsTheScreenSays) {
    const auto& entry = GetParam();
    startExam(entry.exam);
    EXPECT_EQ(messagesSinceLaunch(), entry.initMessages);
    EXPECT_EQ(settings().getBool(keys::isBottom), entry.writesIsBottom);
    EXPECT_EQ(frame().isTouchEnabled(), entry.touchAtStart);
    EXPECT_TRUE(frame().isBackKeyEnabled());

    driver().back();
    frames(1);
    EXPECT_EQ(scene(), "SelectionScreen");
    EXPECT_EQ(lastScene().transition, "fade");
    EXPECT_DOUBLE_EQ(lastScene().duration, 1.0);
}

// The last argument turns the screen name into the test's suffix, so names must be unique and free
// of characters GoogleTest rejects, such as spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Examinations, FrameEntryTest,
                         ::testing::Values(Entry{kStomach, {}, false, true}, Entry{kKidney, {"hideAdmob"}, true, false},
                                           Entry{kLungs, {"hideInMobi"}, true, false}),
                         [](const auto& info) { return std::string(info.param.exam.screen); });

TEST_F(FrameTest, TheNextButtonSendsItsMessageOnTheWayOut) {
    startExam(kKidney);
    // Entering the kidney screen already sends one hideAdmob; counting from here keeps it out, so
    // the single message expected below can only come from leaving.
    const auto before = mark();
    frame().NextBtnAnimation();
    wait(0.4);
    tap(kKidney.image("forward"));
    EXPECT_EQ(messages(before), std::vector<std::string>{"hideAdmob"});
}

TEST_F(FrameTest, TheBackKeyLeavesAtOnceDuringAToolAnimation) {
    startExam(kStomach);
    toggleToolbox();
    take(1);
    place(1);
    wait(1.0);  // the machine is in and the heart beats
    // Fatal on purpose: without the heartbeat the back key would be tried on an idle screen and
    // the test would prove nothing.
    ASSERT_EQ(countSounds("heartBeat.mp3"), 1);
    driver().back();
    frames(1);
    EXPECT_EQ(scene(), "SelectionScreen");
}

TEST_F(FrameTest, TheToolboxWobblesUntilOpenedAndAgainWhenClosed) {
    startExam(kStomach);
    wait(1.35);
    EXPECT_TRUE(wobbling()) << "every 1.3 s before the first opening";
    wait(0.3);
    toggleToolbox();
    wait(1.3);
    EXPECT_FALSE(wobbling()) << "still while open";
    toggleToolbox();  // closed: every 1.0 s from now
    wait(0.75);
    EXPECT_TRUE(wobbling());
    wait(0.3);
    toggleToolbox();  // open again: the wobble stops at once
    wait(0.7);
    EXPECT_FALSE(wobbling());
    // A full 1.0 s period later, so a wobble timer still running would have come due between the
    // two checks.
    wait(1.0);
    EXPECT_FALSE(wobbling());
}

TEST_F(FrameTest, ABlinkWhileSadEndsOnTheNormalImage) {
    start("LaserScreen");
    // Looked up before the face changes: the selector matches the current image, while the pointer
    // stays on the node through each swap.
    auto* face = find("@image:gp2-character-1.png");
    ASSERT_NE(face, nullptr);
    wait(3.0);
    frame().SadGestures();
    EXPECT_EQ(face->imageName(), "gp2-sad-1.png");
    // 3.0 + 1.25 = 4.25 s, just inside the blink; the following 0.25 s reaches 4.5 s, when it has
    // ended.
    wait(1.25);  // the blink at 4.2 s
    EXPECT_EQ(face->imageName(), "gp2-eye-1-close.png");
    wait(0.25);
    EXPECT_EQ(face->imageName(), "gp2-character-1.png");
}

TEST_F(FrameTest, ASmileAfterASadFaceKeepsOnlyTheLaterNormalTimer) {
    // The kidney's return to normal squeezes its laughing face, which shows when it runs.
    startExam(kKidney);
    auto* laugh = find("@image:character_1_full-laugh.png");
    ASSERT_NE(laugh, nullptr);
    // Read before any squeeze, as the scale both later comparisons must return to.
    const float rest = laugh->scale();
    frame().SadGestures();
    EXPECT_TRUE(shown("@image:character_1_full-sad.png"));
    EXPECT_FALSE(laugh->isVisible()) << "the sad face hides the laugh";
    wait(2.0);
    frame().SmileGestures();
    EXPECT_FALSE(shown("@image:character_1_full-sad.png"));
    // Ends 5.4 s after the sad face, 0.1 s past its timer, when a squeeze would still be running
    // had that timer survived.
    wait(5.3 - 2.0 + 0.1);
    EXPECT_EQ(laugh->numberOfRunningActions(), 0) << "the sad face's 5.3 s timer was replaced";
    EXPECT_FLOAT_EQ(laugh->scale(), rest);
    // The smile is 3.4 s old here, so this stops 7.35 s after it, early enough to catch the
    // squeeze in progress.
    wait(7.3 - 3.4 + 0.05);
    EXPECT_GT(laugh->numberOfRunningActions(), 0) << "the smile's 7.3 s timer ran";
    wait(0.5);
    EXPECT_FLOAT_EQ(laugh->scale(), rest);
    EXPECT_EQ(laugh->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace game::test
