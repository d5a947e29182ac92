// The examination: four tools strictly in turn, carried to the patient, working by themselves,
// flying off with fireworks and ticking their buttons; then the next button leads on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game/ExaminationTestSupport.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using engine::Vec2;

// Adds two counters to the exam fixture, one over the nodes on the screen and one over the trace.
// Tests that hold for one particular patient use this class directly, while the classes derived
// from it run their tests once for each listed screen.
class ExaminationTest : public ExaminationFixture {
protected:
    /// Firework bursts on the screen layer.
    int fireworks() {
        // Counts the bursts that are on the screen at this moment, not all that were ever lit, so
        // a test takes the count before and after a step. Each burst found is also checked to lie
        // at order 100.
        int n = 0;
        for (const auto& child : screen()->children()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
            if (!p || p->fileName() != "pastelfirework.plist") continue;
            EXPECT_EQ(p->localZOrder(), 100);
            ++n;
        }
        return n;
    }
    int soundOps(const std::string& op, std::size_t since) {
        int n = 0;
        // The comparison adds 1 for a matching event and 0 for any other. The operation is matched
        // whatever file it names.
        for (const auto& e : driver().eventsSince(since)) n += e.kind == TraceEvent::Kind::Sound && e.op == op;
        return n;
    }
};

class ExaminationEveryScreenTest : public ExaminationTest, public ::testing::WithParamInterface<Exam> {};

// Steps 2 to 4 are pressed while step 1 is still due. Each button has to stay visible and no
// carried picture may appear; only then is step 1 taken, to show that the early presses did not
// block it.
TEST_P(ExaminationEveryScreenTest, OnlyTheToolWhoseTurnItIsCanBeTaken) {
    startExam(GetParam());
    EXPECT_EQ(find(exam.button(1)), nullptr) << "the buttons exist only while the toolbox is open";
    toggleToolbox();
    for (int step : {2, 3, 4}) {
        down(exam.button(step));
        EXPECT_TRUE(shown(exam.button(step))) << "button " << step << " reacted before its turn";
        up(exam.button(step));
    }
    EXPECT_EQ(find(exam.image("therma")), nullptr);
    EXPECT_EQ(find(exam.image("ECG_pipe")), nullptr);
    // The pump is already on the screen with the same picture and is found as #1, so a carried
    // cuff would be the second match.
    EXPECT_EQ(find(exam.image("bpcheck_pipe1") + "#2"), nullptr) << "no cuff was carried";
    wait(0.6);  // on the bed every release zooms back to rest, and nothing is taken meanwhile

    take(1);
    EXPECT_FALSE(shown(exam.button(1)));
    EXPECT_TRUE(shown(exam.image("stethoscope")));
    EXPECT_TRUE(shown(exam.image("stethoscope_hint")));
}

// A failed drop must leave the step open: no heartbeat is heard, the button returns, and a second
// take with a proper drop works.
TEST_P(ExaminationEveryScreenTest, ReleasedAwayFromTheTargetTheToolGoesBackAndCanBeTakenAgain) {
    startExam(GetParam());
    toggleToolbox();
    take(1);
    // Straight below the button, 40 above the lower edge of the window, as y grows upwards here.
    const Vec2 away{point(exam.button(1)).x, 40.f};
    move(away);
    up(away);
    wait(0.6);
    EXPECT_TRUE(shown(exam.button(1)));
    EXPECT_FALSE(shown(exam.image("stethoscope")));
    EXPECT_EQ(shown(exam.image("stethoscope_hint")), !exam.onBed) << "the hint stays only on the standing patient";
    EXPECT_EQ(countSounds("heartBeat.mp3"), 0);

    take(1);
    place(1);
    wait(0.3);
    EXPECT_EQ(countSounds("heartBeat.mp3"), 1);
}

// Each tool's sounds are counted from a mark of its own, so the chime of an earlier tool cannot
// stand in for a missing one.
TEST_P(ExaminationEveryScreenTest, PlaysInTurnToTheNextButtonAndItsScreen) {
    startExam(GetParam());
    toggleToolbox();
    const auto nextButton = exam.onBed ? exam.image("forward") : exam.image("btn-next_button");
    // The height is that of the default 720x1280 window which startExam opens. The button waits at
    // -256, below the lower edge, and rises to 256 after the fourth tool.
    const float belowWindow = -0.2f * 1280.f;
    for (int step = 1; step <= 4; ++step) {
        const auto before = mark();
        useTool(step);
        EXPECT_TRUE(tickShown(step)) << "step " << step;
        EXPECT_GE(countSounds("chime.mp3", before), 1) << "step " << step;
        EXPECT_GE(countSounds("sfx_swooshing.mp3", before), 1) << "step " << step;
        // After steps 1 to 3 the button must not have moved yet. The fourth step is left out
        // because useTool waits 2.0 s in all after the last press, by which time the button is up.
        if (step < 4) {
            EXPECT_FLOAT_EQ(find(nextButton)->position().y, belowWindow) << "step " << step;
        }
    }
    // The fourth tool finished 0.7 s after the last press; the button rose 0.3 s later.
    EXPECT_FLOAT_EQ(find(nextButton)->position().y, 0.2f * 1280.f);
    EXPECT_TRUE(shown(nextButton));

    // A new mark, so that the list of scenes holds only the one the next button opens.
    const auto before = mark();
    tap(nextButton);
    wait(0.1);
    const auto started = scenes(before);
    ASSERT_EQ(started, std::vector<std::string>{exam.next});
    const auto scene = eventsOf(TraceEvent::Kind::Scene).back();
    EXPECT_EQ(scene.transition, "fade");
    EXPECT_FLOAT_EQ(static_cast<float>(scene.duration), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExaminationEveryScreenTest, ::testing::Values(kStomach, kKidney, kLungs),
                         [](const auto& info) { return std::string(info.param.screen); });

// Checks both sides of the snapping distance, which is getWidth(40) from the target. At 2 beyond
// it the tool still follows the finger; at 0.5 inside it the tool jumps to (288, 640) during the
// move, without a release.
TEST_F(ExaminationTest, TheStethoscopeSnapsWhenTheFingerIsCloseEnough) {
    startExam(kStomach);
    toggleToolbox();
    take(1);
    const Vec2 target = point(kStomach.probeTarget());
    const float reach = Utils::getWidth(40);
    move(Vec2{target.x + reach + 2.f, target.y});
    EXPECT_FLOAT_EQ(find(kStomach.image("stethoscope"))->position().x, target.x + reach + 2.f)
        << "still follows the finger";
    move(Vec2{target.x + reach - 0.5f, target.y});
    EXPECT_EQ(find(kStomach.image("stethoscope"))->position(), (Vec2{0.4f * 720, 0.5f * 1280}));
    wait(0.3);
    EXPECT_EQ(countSounds("heartBeat.mp3"), 1);
}

// The outer two moves lie three times the snapping distance from the target. If only the last move
// of a frame counted, the crossing would be missed and no heartbeat would follow.
TEST_F(ExaminationTest, TheStethoscopeSnapsOnATargetTheFingerCrossesBetweenTwoFrames) {
    startExam(kStomach);
    toggleToolbox();
    take(1);
    const Vec2 target = point(kStomach.probeTarget());
    const float reach = Utils::getWidth(40);
    // A quick swipe on a busy phone: three moves come in one frame, only the middle one on the
    // target; once snapped the stethoscope no longer follows the finger.
    driver().movesInOneFrame({{target.x + 3 * reach, target.y}, target, {target.x - 3 * reach, target.y}});
    // The last move ended far to the left, so finding the stethoscope at the snap point shows that
    // it let go of the finger at the middle move.
    EXPECT_EQ(find(kStomach.image("stethoscope"))->position(), (Vec2{0.4f * 720, 0.5f * 1280}));
    wait(0.3);
    EXPECT_EQ(countSounds("heartBeat.mp3"), 1);
}

TEST_F(ExaminationTest, TheHeartReaderSnapsByTheFingerNotByTheDrawnProbe) {
    startExam(kStomach);
    toggleToolbox();
    // The first two tools have to be finished, because the heart reader cannot be taken before its
    // turn.
    useTool(1);
    useTool(2);
    take(3);
    const Vec2 target = point(kStomach.probeTarget());
    // The distance between finger and drawn probe. With the finger at target.x + offset the probe
    // is drawn exactly on the target, and still nothing may snap.
    const float offset = Utils::getWidth(150);
    // The probe is drawn 150 to the left of the finger: putting the drawn probe on the target
    // leaves the finger far away.
    move(Vec2{target.x + offset, target.y});
    auto* probe = find(kStomach.image("ECG_pipe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_NEAR(probe->position().x, target.x, 0.01f);
    wait(0.5);
    EXPECT_FLOAT_EQ(find(kStomach.image("ecg_machine"))->position().x, Utils::getDWidth(1320.96f))
        << "the machine stays parked";

    // The snapping distance is getWidth(20) here, half that of the stethoscope. The finger stops 1
    // outside it, then 0.5 inside; only the second move puts the probe at (122.4, 640), and the
    // machine then slides in from where it was parked.
    move(Vec2{target.x + Utils::getWidth(20) + 1.f, target.y});
    EXPECT_NE(probe->position(), (Vec2{0.17f * 720, 0.5f * 1280}));
    move(Vec2{target.x + Utils::getWidth(20) - 0.5f, target.y});
    EXPECT_EQ(probe->position(), (Vec2{0.17f * 720, 0.5f * 1280}));
    wait(0.7);
    EXPECT_FLOAT_EQ(find(kStomach.image("ecg_machine"))->position().x, Utils::getDWidth(552.96f));
}

TEST_F(ExaminationTest, TheThermometerReadsThreeRoundsAndLeavesWithFourBursts) {
    startExam(kStomach);
    toggleToolbox();
    useTool(1);
    // Taken after the first tool, so bursts of the stethoscope still on the screen are not
    // credited to the thermometer.
    const int burstsBefore = fireworks();
    take(2);
    place(2);
    auto* inMouth = dynamic_cast<engine::Sprite*>(find(kStomach.image("therma2")));
    ASSERT_NE(inMouth, nullptr) << "the thermometer is in the mouth";
    ASSERT_TRUE(inMouth->texture());
    EXPECT_EQ(inMouth->contentSize(), inMouth->texture()->size()) << "its picture shows whole";
    EXPECT_TRUE(shown("@image:character_1_full-sad.png")) << "the patient looks sad";

    auto* display = find(kStomach.image("thermometer-1"));
    ASSERT_NE(display, nullptr);
    // Starts with the picture already showing; the loop below adds a name only when it changes. A
    // picture that stays for many frames is therefore listed once.
    std::vector<std::string> shownFrames{display->imageName()};
    const auto before = mark();
    // At most 300 frames, 5 s at 60 a second, so a display that never leaves ends the loop and
    // fails the checks below instead of hanging the test.
    for (int f = 0; f < 60 * 5; ++f) {
        frames(1);
        if (display->imageName() != shownFrames.back()) shownFrames.push_back(display->imageName());
        if (display->numberOfRunningActions() > 0) break;  // it is leaving
    }
    std::vector<std::string> expected;
    // Three rounds of four pictures and then the first again: 13 entries, so 12 changes.
    for (int k : {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1})
        expected.push_back("thermometer-" + std::to_string(k) + "-Stomach.png");
    EXPECT_EQ(shownFrames, expected);
    EXPECT_EQ(fireworks() - burstsBefore, 4) << "two at the display, one at the thermometer, one at the circle";
    EXPECT_EQ(countSounds("chime.mp3", before), 4);
    EXPECT_EQ(soundOps("pause-all", before), 1);
    wait(0.5);
    EXPECT_TRUE(tickShown(2));
}

// Of five taps, the second comes while the nib turns and does not count, so the cuff is done at
// the fifth tap, which is the fourth accepted press.
TEST_F(ExaminationTest, ThePumpIgnoresPressesWhileTheNibTurns) {
    startExam(kStomach);
    toggleToolbox();
    for (int step = 1; step <= 3; ++step) useTool(step);
    take(4);
    place(4);
    // The cuff shares this picture with the pump, so the number is needed to choose the pump.
    const std::string pump = kStomach.image("bpcheck_pipe1") + "#1";
    ASSERT_TRUE(shown(pump));
    auto* nib = find(kStomach.image("nip") + "#1");
    tap(pump);
    tap(pump);  // the nib is still turning
    wait(0.6);
    // One turn, not two: the second tap was neither obeyed nor kept for later. The angle adds up
    // and does not wrap, so three accepted presses make 1080 further down.
    EXPECT_FLOAT_EQ(nib->rotation(), 360.f);
    tap(pump);
    wait(0.6);
    tap(pump);
    wait(0.6);
    EXPECT_FLOAT_EQ(nib->rotation(), 3 * 360.f);
    // This mark serves the later checks as well, so the swoosh is counted from before the idle
    // second up to the pump's leaving.
    const auto before = mark();
    wait(1.0);
    EXPECT_EQ(countSounds("sfx_swooshing.mp3", before), 0) << "three presses do not finish the cuff";
    // The screen layer takes no touches during the pumping, yet taps on the pump still work. The
    // fourth accepted press switches the layer's touch back on.
    EXPECT_FALSE(static_cast<engine::Layer*>(screen())->isTouchEnabled());

    tap(pump);
    EXPECT_TRUE(static_cast<engine::Layer*>(screen())->isTouchEnabled()) << "the fourth press gives touch back";
    // The two waits enclose the moment of leaving: nothing at 0.65 s after the press, one swoosh
    // by 0.75 s.
    wait(0.65);
    EXPECT_EQ(countSounds("sfx_swooshing.mp3", before), 0);
    wait(0.1);
    EXPECT_EQ(countSounds("sfx_swooshing.mp3", before), 1) << "the pump leaves 0.7 s after the fourth press";
}

// Closing removes the buttons and reopening puts them back, so the progress has to outlive them.
// Tools 1 and 2 must come back ticked, 3 and 4 without a tick, and tool 3 must be the one that can
// be taken.
TEST_F(ExaminationTest, ReopeningTheToolboxAfterTwoToolsShowsExactlyTwoTicks) {
    startExam(kStomach);
    toggleToolbox();
    useTool(1);
    useTool(2);
    toggleToolbox();
    EXPECT_EQ(find(kStomach.button(1)), nullptr) << "closing takes the buttons away";
    toggleToolbox();
    EXPECT_TRUE(tickShown(1));
    EXPECT_TRUE(tickShown(2));
    EXPECT_FALSE(tickShown(3));
    EXPECT_FALSE(tickShown(4));
    take(3);
    EXPECT_TRUE(shown(kStomach.image("ECG_pipe"))) << "the heart reader's turn survives the reopening";
}

// --- the zoom of the bed screens --------------------------------------------------------------

class ExaminationZoomTest : public ExaminationTest, public ::testing::WithParamInterface<Exam> {
protected:
    engine::Node* floorNode() { return find(exam.image("gameplay-one-floor")); }
    // The zoom relative to the floor at rest, so 1 is rest and 1.3 is fully zoomed in. A test has
    // to store the resting scale in rest right after startExam, before a tool is taken; until then
    // rest is 1 and this is the bare scale.
    float zoom() { return floorNode()->scaleX() / rest; }
    float rest = 1.f;
};

// The release comes 0.2 s into the zoom in, while the floor is still moving. The zoom out is
// dropped, not put off: a full second later the floor is still at 1.3.
TEST_P(ExaminationZoomTest, AReleaseDuringTheZoomInDropsTheZoomOut) {
    startExam(GetParam());
    rest = floorNode()->scaleX();
    toggleToolbox();
    down(exam.button(1));
    wait(0.2);
    up(exam.button(1));
    wait(1.0);
    EXPECT_NEAR(zoom(), 1.3f, 1e-4f) << "the patient stays zoomed in";
    // The next release, with the floor at rest, zooms out.
    take(1);
    const Vec2 away{point(exam.button(1)).x, 40.f};
    move(away);
    up(away);
    wait(0.6);
    EXPECT_NEAR(zoom(), 1.f, 1e-4f);
}

// Uses down and not take for the second press, since take waits 0.6 s and the floor would be at
// rest again before the checks.
TEST_P(ExaminationZoomTest, NoToolIsTakenWhileTheFloorZooms) {
    startExam(GetParam());
    rest = floorNode()->scaleX();
    toggleToolbox();
    take(1);
    const Vec2 away{point(exam.button(1)).x, 40.f};
    move(away);
    up(away);
    wait(0.1);  // zooming out
    // Makes sure the floor really is moving when the press comes; otherwise the test would check
    // an ordinary take.
    ASSERT_GT(floorNode()->numberOfRunningActions(), 0);
    const auto* carriedBefore = find(exam.image("stethoscope"));
    down(exam.button(1));
    EXPECT_TRUE(shown(exam.button(1))) << "the button only wobbles";
    EXPECT_GT(find(exam.button(1))->numberOfRunningActions(), 0);
    EXPECT_EQ(find(exam.image("stethoscope")), carriedBefore);
    EXPECT_FALSE(shown(exam.image("stethoscope")));
    // The touch has to end before the tool can be taken, and the wait lets the floor come to rest,
    // as a press during the zoom would be refused again.
    up(exam.button(1));
    wait(0.6);
    take(1);  // the end of that touch made the tool free again
    EXPECT_FALSE(shown(exam.button(1)));
    EXPECT_NEAR(zoom(), 1.3f, 1e-4f);
}

// Only the screens with a bed are listed, since the standing patient of kStomach has no zoom.
INSTANTIATE_TEST_SUITE_P(BedScreens, ExaminationZoomTest, ::testing::Values(kKidney, kLungs),
                         [](const auto& info) { return std::string(info.param.screen); });

// Taking the first tool is enough to zoom the bed in. The pump is measured by its box in world
// space, which includes the scale of the nodes above it, so it has to grow by 1.3 along with the
// patient.
TEST_F(ExaminationTest, TheKidneyPumpZoomsWithThePatient) {
    startExam(kKidney);
    toggleToolbox();
    auto* pumpItem = find(kKidney.image("bpcheck_pipe1") + "#1");
    ASSERT_NE(pumpItem, nullptr);
    const auto restBox = pumpItem->worldBoundingBox();
    take(1);
    EXPECT_NEAR(pumpItem->worldBoundingBox().size.width, restBox.size.width * 1.3f, 0.5f);
}

}  // namespace
}  // namespace game::test
