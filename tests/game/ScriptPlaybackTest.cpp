// A script played in the window: the runner plays it first and keeps the touches it sent with
// their frames; handed to a fresh game of the same seed and size at the same frames, they take
// it through the runner's session, and the finger shows where they land.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/desktop/ScriptPlayback.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

// Checks that touches recorded from a script give the same game when fed back by frame number.
// platform::recordScript yields a session of inputs, seed and length; an InputFeeder then sends
// the inputs due at the current frame, before that frame runs, until the session's length is
// reached. The finger test uses a small handmade session to pin down when the mark shows and
// where.
struct Surgery {
    const char* script;
};

// GoogleTest finds this by the argument's type, so it must stay in Surgery's namespace; failures
// then show the script's name.
void PrintTo(const Surgery& s, std::ostream* os) { *os << s.script; }

class ScriptPlaybackTest : public GameFixture, public ::testing::WithParamInterface<Surgery> {};

TEST_P(ScriptPlaybackTest, TheRecordedTouchesFedFrameByFrameReplayTheRunnersSession) {
    const auto file = e2eScript(GetParam().script);
    const engine::Size size{720, 1280};
    std::ostringstream err;
    const auto session = platform::recordScript(
        file, {.size = size, .seed = scriptSeed(file), .assets = platform::defaultAssetFolder()}, err);
    ASSERT_TRUE(session) << err.str();
    // A session can exist and still carry a failed status, so both are checked.
    EXPECT_EQ(session->status, 0) << err.str();

    std::string errors;
    ASSERT_EQ(playScript(file, size, errors), 0) << errors;
    // Taken before prepare sets up the second game, whose own lists are compared with these at the
    // end.
    const auto runnerScenes = scenes(), runnerMessages = messages(), runnerSounds = sounds();

    prepare(size, session->seed);
    driver().launch();
    platform::InputFeeder feeder(*session);
    while (!feeder.finished(director().frameCount())) {
        feeder.feed(director().frameCount());
        frames(1);
    }
    EXPECT_EQ(scenes(), runnerScenes);
    EXPECT_EQ(messages(), runnerMessages);
    EXPECT_EQ(sounds(), runnerSounds);
}

// Test names may hold only letters, digits and underscores, so the file names, with their hyphens
// and dots, go through scriptTestName.
INSTANTIATE_TEST_SUITE_P(Surgeries, ScriptPlaybackTest,
                         ::testing::Values(Surgery{"stomach-surgery.script"}, Surgery{"kidney-surgery.script"},
                                           Surgery{"lungs-surgery.script"}),
                         [](const auto& info) { return GameFixture::scriptTestName(info.param.script); });

class FingerMarkTest : public GameFixture {};

TEST_F(FingerMarkTest, TheFingerShowsWhileDownAndAMomentAfterItLifts) {
    launch();
    platform::RecordedSession session;
    session.inputs = {{.frame = 10, .kind = "down", .point = {100, 200}},
                      {.frame = 11, .kind = "move", .point = {110, 210}},
                      {.frame = 20, .kind = "up", .point = {120, 220}}};
    // The session outlasts its last input at frame 20, so the feeder is unfinished at 32 and
    // finished at 40.
    session.frames = 40;
    platform::InputFeeder feeder(session);
    // Frame 19 has no input and keeps the last point, {110, 210}. The lift at 20 leaves the mark
    // for 12 frames, 20 to 31, and it is gone at 32.
    const struct {
        std::uint64_t frame;
        bool shown;
        engine::Vec2 at;
    } steps[] = {{0, false, {}},         {10, true, {100, 200}}, {11, true, {110, 210}}, {19, true, {110, 210}},
                 {20, true, {120, 220}}, {31, true, {120, 220}}, {32, false, {}}};
    for (const auto& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(step.frame));
        feeder.feed(step.frame);
        const auto finger = feeder.finger(step.frame);
        ASSERT_EQ(finger.has_value(), step.shown);
        if (finger) {
            EXPECT_EQ(*finger, step.at);
        }
        EXPECT_FALSE(feeder.finished(step.frame));
    }
    EXPECT_TRUE(feeder.finished(40));
}

}  // namespace
}  // namespace game::test
