// Launch, the first-launch branch, the second surface, and going to the background and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "game/app/GameEntry.h"
#include "game/app/SettingsKeys.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

/// One line per event, in a compact form that is easy to compare as a sequence.
std::string describe(const TraceEvent& e) {
    // A kind without a case gives an empty string, and launchSequence and lifecycle drop empty
    // strings. A kind that should be compared therefore needs its own case here.
    switch (e.kind) {
        case Kind::Setting: {
            std::string v;
            // The value is a variant, so at most one of the three checks matches. A bool prints as
            // true or false and never as 1, which keeps "sound=true" apart from
            // "characerSelect=1".
            if (auto* b = std::get_if<bool>(&e.value)) v = *b ? "true" : "false";
            if (auto* i = std::get_if<int>(&e.value)) v = std::to_string(*i);
            if (auto* s = std::get_if<std::string>(&e.value)) v = *s;
            return "setting " + e.name + "=" + v;
        }
        case Kind::Flush: return "flush";
        case Kind::Music: return "music " + e.op + (e.file.empty() ? "" : " " + e.file);
        case Kind::Sound: return "sound " + e.op + (e.file.empty() ? "" : " " + e.file);
        case Kind::Scene: return "scene " + e.name + " " + e.transition;
        // Params are optional: a message without them prints only its name, an empty map adds "
        // {}" and a filled one " {...}". The contents of a filled map are thus not compared.
        case Kind::Bridge: return "bridge " + e.name + (e.params ? (e.params->empty() ? " {}" : " {...}") : "");
        default: return "";
    }
}

// Both helpers turn a stretch of the trace into lines through describe, so a test compares order
// and content in one check. Each starts from a mark, which keeps earlier events out of the list.
class AppShellTest : public GameFixture {
protected:
    /// What the launch did, up to and including the first scene (the title's own writes follow).
    std::vector<std::string> launchSequence(std::size_t since) {
        // The loop stops once the first scene is added. If no scene starts, the list runs to the
        // end of the trace and the comparison fails for want of its last line.
        std::vector<std::string> out;
        for (const auto& e : driver().eventsSince(since)) {
            const std::string d = describe(e);
            if (d.empty()) continue;
            if (e.kind == Kind::Setting && e.name == keys::isFisrtTime) continue;  // the title's
            out.push_back(d);
            if (e.kind == Kind::Scene) break;
        }
        return out;
    }
    /// Background then foreground, as the trace shows it.
    std::vector<std::string> lifecycle() {
        // No frame is asked for between the two calls, so the list shows what they trace
        // themselves, with the background's lines before the foreground's.
        const auto since = mark();
        driver().background();
        driver().foreground();
        std::vector<std::string> out;
        for (const auto& e : driver().eventsSince(since))
            if (auto d = describe(e); !d.empty()) out.push_back(d);
        return out;
    }
};

TEST_F(AppShellTest, FirstLaunchWritesDefaultsFlushesOnceAndOpensTheTitle) {
    prepare();
    // The mark lies between prepare and launch, so whatever the preparation traces stays out of
    // the sequence.
    const auto since = mark();
    driver().launch();
    EXPECT_EQ(launchSequence(since), (std::vector<std::string>{
                                         "setting shouldShowNotification=true",
                                         "setting characerSelect=1",
                                         "setting sound=true",
                                         "setting isFirst=true",
                                         "music play background_music.mp3",
                                         "flush",
                                         "scene Splash none",
                                     }));
    EXPECT_FALSE(director().displayStats());
    EXPECT_EQ(director().animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(scene(), "Splash");
    // One more frame runs before the flushes are counted, so a second flush by the title's first
    // frame would show up here. The sequence above ends at the scene and could not catch it.
    frames(1);
    EXPECT_EQ(eventsOf(Kind::Flush).size(), 1u);
}

// Setting isFirst beforehand is what makes these later launches: the defaults for sound and
// isFirst are not written again and nothing is flushed.
TEST_F(AppShellTest, LaterLaunchesDependOnTheStoredSound) {
    struct Case {
        bool sound;
        std::vector<std::string> launch;
        std::vector<std::string> lifecycle;
    };
    const Case cases[] = {
        {true,
         {"setting shouldShowNotification=true", "setting characerSelect=1", "music play background_music.mp3",
          "scene Splash none"},
         {"music pause", "sound pause-all", "bridge stopSessionIfapplicationInBackGround {}",
          "bridge removeNotificationBatch {}", "music resume", "sound resume-all"}},
        // Switched off by someone else: no music at launch nor on return, effects still resume.
        {false,
         {"setting shouldShowNotification=true", "setting characerSelect=1", "scene Splash none"},
         {"music pause", "sound pause-all", "bridge stopSessionIfapplicationInBackGround {}",
          "bridge removeNotificationBatch {}", "sound resume-all"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound ? "sound on" : "sound off");
        prepare();
        settings().setBool(keys::isFirst, true);
        settings().setBool(keys::sound, c.sound);
        // Starting from 2 makes the reset visible: the launch has to bring the value back to 1.
        settings().setInt(keys::characerSelect, 2);
        const auto since = mark();
        driver().launch();
        EXPECT_EQ(launchSequence(since), c.launch);
        EXPECT_EQ(settings().getInt(keys::characerSelect), 1);
        EXPECT_EQ(lifecycle(), c.lifecycle);
    }
}

// The two seconds in the background are dropped, not caught up: after 1 s, a 2 s pause and another
// 1 s, the clock stands at t + 1, not t + 3.
TEST_F(AppShellTest, BackgroundStopsTheClockUntilForeground) {
    launch();
    wait(1.0);
    const double t = driver().time();
    driver().background();
    wait(2.0);
    EXPECT_DOUBLE_EQ(driver().time(), t);
    EXPECT_FALSE(director().isAnimating());
    driver().foreground();
    wait(1.0);
    EXPECT_DOUBLE_EQ(driver().time(), t + 1.0);
    EXPECT_EQ(scene(), "Splash");
}

// The application and the screen are compared by pointer, so an equal but newly made object would
// fail too. The window size has to stay 720x1280 although the second surface reports 1080x1920.
TEST_F(AppShellTest, ASecondSurfaceChangesNothing) {
    launch({720, 1280});
    wait(1.0);
    auto* app = director().application();
    auto* title = screen();
    const auto since = mark();
    game::onSurfaceCreated(1080, 1920);
    wait(0.1);
    EXPECT_EQ(director().application(), app);
    EXPECT_EQ(screen(), title);
    EXPECT_EQ(director().winSize(), (engine::Size{720, 1280}));
    EXPECT_TRUE(scenes(since).empty());
}

}  // namespace
}  // namespace game::test
