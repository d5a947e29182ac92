// The patient selection: the choice of patient and surgery, the waiting patient, the pop-up,
// and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/app/SettingsKeys.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

constexpr engine::Size kWindow{720, 1280};
// Indexed by the stored surgery minus one: 1 opens the plain screen, 2 the lungs and 3 the kidney.
const char* const kExaminations[] = {"ThermometerScreen", "ThermometerScreenLungs", "ThermometerScreenKidney"};

// The screen leaves its choice in the settings, and the helpers read it from there at each call.
// Image names built by patient() and popup() therefore fit only the current patient and must be
// asked for again after another selection.
class MenuSelectionTest : public GameFixture {
protected:
    /// The selection entered from the title, with a previous surgery already stored.
    void enterFromTitle(int storedSurgery, std::uint32_t seed = 1) {
        prepare(kWindow, seed);
        settings().setBool(keys::isFirst, true);
        settings().setBool(keys::sound, true);
        // Stored before the screen starts, because the selection chooses on entry and overwrites
        // this value; after this helper surgery() gives the new choice.
        settings().setInt(keys::value, storedSurgery);
        driver().launch();
        ASSERT_TRUE(driver().startScreen("SelectionScreen", 1));
        frames(1);
    }
    int surgery() { return settings().getInt(keys::value); }
    int character() { return settings().getInt(keys::characerSelect); }
    std::string patient() { return "@image:" + engine::strprintf("characterSelection-%d.png", character()); }
    std::string popup() { return "@image:" + engine::strprintf("popup-%d.png", surgery()); }
    /// The first scene started since `since`.
    std::optional<TraceEvent> sceneSince(std::size_t since) {
        for (const auto& e : driver().eventsSince(since))
            if (e.kind == Kind::Scene) return e;
        return std::nullopt;
    }
    // Reads the surgery after the tap, so it relies on the tap leaving the stored choice alone and
    // on a value from 1 to 3.
    void expectExamination(std::size_t since) {
        const auto started = sceneSince(since);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->name, kExaminations[surgery() - 1]);
        EXPECT_EQ(started->transition, "fade");
        EXPECT_DOUBLE_EQ(started->duration, 1.0);
    }
};

TEST_F(MenuSelectionTest, FirstPatientAfterTheTitleMayRepeatTheStoredSurgery) {
    std::set<int> chosen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        enterFromTitle(2, seed);
        chosen.insert(surgery());
        EXPECT_FALSE(settings().getBool(keys::isFisrtTime));
        EXPECT_TRUE(character() == 1 || character() == 2);
        // The patient and the pop-up show what was chosen.
        EXPECT_NE(find(patient()), nullptr);
        EXPECT_NE(find(popup()), nullptr);
    }
    // The stored surgery was 2 for every seed, so finding 2 among the choices shows that it is not
    // excluded for a first patient.
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));
}

TEST_F(MenuSelectionTest, LaterPatientsNeverRepeatTheSurgery) {
    enterFromTitle(1);
    std::set<int> characters;
    for (int patientNo = 0; patientNo < 25; ++patientNo) {
        // Read before the next selection overwrites it.
        const int previous = surgery();
        characters.insert(character());
        // The next patient is called from a result screen.
        ASSERT_TRUE(driver().startScreen("FinalScreenLungs", character()));
        frames(1);
        tap("@image:next-patient-Lungs.png");
        wait(1.1);
        ASSERT_EQ(scene(), "SelectionScreen");
        EXPECT_NE(surgery(), previous) << "patient " << patientNo;
        // The flag has to stay false from patient to patient, since a true one marks a first
        // patient, who may repeat the surgery.
        EXPECT_FALSE(settings().getBool(keys::isFisrtTime));
    }
    EXPECT_EQ(characters, (std::set<int>{1, 2}));
}

TEST_F(MenuSelectionTest, BackAndPlayAgainMakesTheNextPatientFirstAgain) {
    enterFromTitle(3);
    wait(0.5);
    driver().back();
    wait(1.1);
    ASSERT_EQ(scene(), "Splash");
    // Going back to the title sets the flag again, which lifts the ban on repeats for the next
    // patient.
    EXPECT_TRUE(settings().getBool(keys::isFisrtTime));
    // Back and Play over and over: sooner or later the same surgery comes twice in a row.
    bool repeated = false;
    // Stops at the first repeat. If the three surgeries were equally likely, 30 rounds without one
    // would have a chance of (2/3)^30, about 5 in a million.
    for (int round = 0; round < 30 && !repeated; ++round) {
        const int previous = surgery();
        wait(2.8);  // Play has come up into the window
        tap("@image:play-splash-ozm.png");
        wait(1.1);
        ASSERT_EQ(scene(), "SelectionScreen");
        repeated = surgery() == previous;
        // Each round begins and ends on the title; the stored surgery survives there and becomes
        // the previous one of the next round.
        driver().back();
        wait(1.1);
    }
    EXPECT_TRUE(repeated);
}

TEST_F(MenuSelectionTest, PatientJumpsInAndAnswersOnlyFrom278Seconds) {
    enterFromTitle(1);
    const engine::Vec2 start = find(patient())->position();
    // The patient starts outside the left edge: -0.15 * 720 = -108, at a height of 0.3 * 1280 =
    // 384.
    EXPECT_NEAR(start.x, -0.15f * kWindow.width, 0.5f);
    EXPECT_NEAR(start.y, 0.3f * kWindow.height, 0.5f);

    // Waits are counted to a fixed time on the driver's clock, so time used up by earlier steps
    // does not shift the later checks.
    wait(2.5 - driver().time());
    auto since = mark();
    tap(patient());
    EXPECT_FALSE(sceneSince(since).has_value());
    EXPECT_TRUE(sounds(since).empty());

    // Still in its last jump (it lands at 2.9 s), yet it answers.
    wait(2.8 - driver().time());
    const engine::Vec2 p = find(patient())->position();
    // Above the resting height of 384, so the patient is still in the air when tapped.
    EXPECT_GT(p.y, 0.3f * kWindow.height);
    since = mark();
    tap(patient());
    expectExamination(since);
    EXPECT_TRUE(sounds(since).empty());  // the patient has no tap sound
}

TEST_F(MenuSelectionTest, TouchesBesideThePatientDoNothing) {
    enterFromTitle(1);
    // By now the patient has landed and takes taps, so silence here comes from the place touched
    // and not from the time.
    wait(3.0);
    const auto since = mark();
    tap(engine::Vec2{0.9f * kWindow.width, 0.9f * kWindow.height});
    tap(engine::Vec2{0.05f * kWindow.width, 0.05f * kWindow.height});
    wait(0.5);
    EXPECT_FALSE(sceneSince(since).has_value());
    EXPECT_EQ(scene(), "SelectionScreen");
}

TEST_F(MenuSelectionTest, TimelineOfTheWaitingRoom) {
    enterFromTitle(1);
    engine::Node* needle = find("@image:needleSelection.png");
    engine::Node* pop = find(popup());
    engine::Node* eyes = find("@image:" + engine::strprintf("eyeCloseSelection-%d.png", character()));
    ASSERT_TRUE(needle && pop && eyes);
    EXPECT_FALSE(shown(popup()));
    EXPECT_FALSE(platform::GameDriver::isShown(eyes));
    // Has to be read at the start, because the pop-up is scaled to zero by 2.05 s and later grows
    // back to this value.
    const float base = pop->scaleX();

    wait(2.05 - driver().time());
    EXPECT_EQ(messages(), std::vector<std::string>{"callAdmobIntersitial"});
    EXPECT_FLOAT_EQ(pop->scaleX(), 0.f);
    EXPECT_TRUE(sounds().empty());

    // Just after both the chime at 2.88 s and the landing at 2.9 s, which puts the patient at
    // (309.6, 384).
    wait(2.95 - driver().time());
    EXPECT_TRUE(shown(popup()));
    EXPECT_EQ(sounds(), std::vector<std::string>{"popup-sound.mp3"});
    const engine::Vec2 landed = find(patient())->position();
    EXPECT_NEAR(landed.x, 0.43f * kWindow.width, 0.5f);
    EXPECT_NEAR(landed.y, 0.3f * kWindow.height, 0.5f);
    EXPECT_FALSE(platform::GameDriver::isShown(eyes));

    // Grown to its size by 3.48 s, with its lower-left corner on (0.5 W, 0.55 H).
    wait(3.3 - driver().time());
    EXPECT_TRUE(platform::GameDriver::isShown(eyes));  // blinking from 3.1 s, 0.4 s closed
    wait(3.55 - driver().time());
    EXPECT_FLOAT_EQ(pop->scaleX(), base);
    const engine::Rect box = pop->boundingBox();
    EXPECT_NEAR(box.minX(), 0.5f * kWindow.width, 0.5f);
    EXPECT_NEAR(box.minY(), 0.55f * kWindow.height, 0.5f);
    EXPECT_FALSE(platform::GameDriver::isShown(eyes));

    // Pulses: 4.88-5.38-5.88, at once again 5.88-6.38-6.88, then one every 2.5 s from 8.38.
    struct Sample {
        double t;
        float scale;
    };
    for (const Sample s : {Sample{5.38, base + 0.15f}, Sample{5.88, base}, Sample{6.38, base + 0.15f},
                           Sample{6.88, base}, Sample{8.2, base}, Sample{8.88, base + 0.15f}, Sample{9.38, base},
                           Sample{10.7, base}, Sample{11.38, base + 0.15f}}) {
        // Each sample is taken 0.02 s late. A pulse gains 0.15 in 0.5 s, so at an even pace that
        // is an error of 0.006, within the 0.01 allowed. The samples at 8.2 and 10.7 s check the
        // rest between pulses.
        wait(s.t + 0.02 - driver().time());
        EXPECT_NEAR(pop->scaleX(), s.scale, 0.01f) << s.t;
    }
    // The wall clock's needle turns once in 25.5 s.
    wait(12.75 + 0.017 - driver().time());
    // Half of 25.5 s is 12.75 s, hence half a turn. Adding 360 before the remainder makes -180 and
    // 180 equal, so the direction of the turn is not checked.
    EXPECT_NEAR(std::fmod(needle->rotation() + 360.f, 360.f), 180.f, 1.f);
    EXPECT_EQ(needle->anchorPoint(), (engine::Vec2{0.f, 0.9f}));
    // The blink goes on: closed 0.4 s, open 2.0 s.
    for (double t : {12.8, 13.0, 13.2, 14.9, 15.2, 15.4}) {
        wait(t - driver().time());
        // Position in the 2.4 s cycle that begins at 3.1 s. For 12.8 s it is 9.7 mod 2.4 = 0.1, so
        // the eyes are closed; for 13.2 s it is 0.5, so they are open.
        const double inCycle = std::fmod(t - 3.1, 2.4);
        EXPECT_EQ(platform::GameDriver::isShown(eyes), inCycle < 0.4) << t;
    }
    // Checked again after more than 15 s: the interstitial is asked for once per visit.
    EXPECT_EQ(messages(), std::vector<std::string>{"callAdmobIntersitial"});
}

TEST_F(MenuSelectionTest, PopupIsDeadWhileHiddenThenOpensTheExamination) {
    enterFromTitle(1);
    settings().setBool(keys::sound, false);
    // The point (360, 704), where the lower-left corner of the grown pop-up will rest. Until it
    // appears, taps there must find nothing.
    const engine::Vec2 corner{0.5f * kWindow.width, 0.55f * kWindow.height};
    wait(2.5);
    auto since = mark();
    tap(corner);
    tap(corner + engine::Vec2{10, 10});
    EXPECT_FALSE(sceneSince(since).has_value());
    EXPECT_TRUE(sounds(since).empty());

    // After the pop-up is fully grown at 3.48 s and before its first pulse at 4.88 s.
    wait(3.6 - driver().time());
    since = mark();
    tap(popup());
    expectExamination(since);
    // The button tap plays whatever the "sound" setting says.
    EXPECT_EQ(sounds(since), std::vector<std::string>{"btntap.mp3"});
}

TEST_F(MenuSelectionTest, BackKeyFadesToTheTitle) {
    enterFromTitle(1);
    wait(1.0);
    const auto since = mark();
    driver().back();
    frames(1);
    const auto started = sceneSince(since);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->name, "Splash");
    EXPECT_EQ(started->transition, "fade");
    EXPECT_DOUBLE_EQ(started->duration, 1.0);
}

}  // namespace
}  // namespace game::test
