// The trace's JSON lines in their documented shapes, and the services that write them: audio
// (missing files are reported, not played), the host bridge and the log; a service writes to the
// trace it is handed, so one made alone reports to its own.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Checks the trace as text: code under test writes events, lines() turns what the fixture gathered
// in events_ into JSON, and whole lists are compared, so an extra, lost or reordered event fails
// as surely as a wrong field. The first test writes through the trace directly to pin the format;
// the later ones go through audio, bridge, log and settings and look at what reaches the trace.
// Most use the director's services, while the last builds its own set around a second trace and
// expects events_ to stay empty.
class TraceTest : public EngineFixture {
protected:
    // Covers everything gathered since the test began, in order; nothing is cleared, so a second
    // call would return the earlier lines again.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& e : events_) out.push_back(e.toJson());
        return out;
    }
};

TEST_F(TraceTest, EveryKindHasItsShape) {
    auto& t = director().trace();
    // Moves the trace's clock off zero: three frames of a sixtieth of a second make the 0.050 in
    // the lines below. The frames themselves must add no event, or the list would not match.
    frames(3);
    t.scene("SelectionScreen", "fade", 1.0);
    t.scene("Splash", "none", 0.0);
    t.scene("LaserScreen", "progress", 0.8);
    // No parameters and an empty map are different messages: nullopt leaves "params" out of the
    // line, while the empty map on the next call writes "params":{}.
    t.bridge("showCharBoast", std::nullopt);
    t.bridge("stopSession", ParamMap{});
    // Given as url then id but expected as id then url, since parameters are written in key order,
    // whatever order the caller used.
    t.bridge("openApp", ParamMap{{"url", "market://x"}, {"id", "7"}});
    t.http("https://example.org/feed.xml", "feed");
    t.log("N : 1");
    t.missing("x.png");
    t.end();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"t":0.050,"ev":"scene","name":"SelectionScreen","transition":"fade","duration":1.0})",
                           R"({"t":0.050,"ev":"scene","name":"Splash","transition":"none","duration":0.0})",
                           R"({"t":0.050,"ev":"scene","name":"LaserScreen","transition":"progress","duration":0.8})",
                           R"({"t":0.050,"ev":"bridge","name":"showCharBoast"})",
                           R"({"t":0.050,"ev":"bridge","name":"stopSession","params":{}})",
                           R"({"t":0.050,"ev":"bridge","name":"openApp","params":{"id":"7","url":"market://x"}})",
                           R"({"t":0.050,"ev":"http","url":"https://example.org/feed.xml","tag":"feed"})",
                           R"({"t":0.050,"ev":"log","text":"N : 1"})",
                           R"({"t":0.050,"ev":"missing","file":"x.png"})",
                           R"({"t":0.050,"ev":"end"})",
                       }));
    // Text is escaped as JSON needs.
    TraceEvent e;
    // Filled in by hand and never sent through a trace, so its time stays at 0.000 although the
    // director's clock has moved on.
    e.kind = TraceEvent::Kind::Log;
    e.text = "quote \" backslash \\ newline \n tab \t bell \x07 caf\xc3\xa9";
    EXPECT_EQ(e.toJson(),
              R"({"t":0.000,"ev":"log","text":"quote \" backslash \\ newline \n tab \t bell \u0007 café"})");
}

TEST_F(TraceTest, AudioTracesWhatItPlaysAndReportsMissingFiles) {
    writeAsset("btntap.mp3", "not really sound; the recording engine does not decode");
    writeAsset("background_music.mp3", "");
    auto& audio = director().audio();
    EXPECT_EQ(audio.playEffect("nope.mp3"), 0);
    // The second try also returns 0 but adds no line: a missing file is reported once, however
    // often it is asked for.
    EXPECT_EQ(audio.playEffect("nope.mp3"), 0);
    const int a = audio.playEffect("btntap.mp3");
    // The same file played again gets its own id, so stopping b need not touch a; the true makes
    // the traced op "loop" instead of "play".
    const int b = audio.playEffect("btntap.mp3", true);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    audio.stopEffect(b);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.playBackgroundMusic("background_music.mp3");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"t":0.000,"ev":"missing","file":"nope.mp3"})",
                           R"({"t":0.000,"ev":"sound","op":"play","file":"btntap.mp3"})",
                           R"({"t":0.000,"ev":"sound","op":"loop","file":"btntap.mp3"})",
                           R"({"t":0.000,"ev":"sound","op":"stop"})",
                           R"({"t":0.000,"ev":"sound","op":"pause-all"})",
                           R"({"t":0.000,"ev":"sound","op":"resume-all"})",
                           R"({"t":0.000,"ev":"sound","op":"stop-all"})",
                           R"({"t":0.000,"ev":"music","op":"play","file":"background_music.mp3"})",
                           R"({"t":0.000,"ev":"music","op":"pause"})",
                           R"({"t":0.000,"ev":"music","op":"resume"})",
                       }));
}

TEST_F(TraceTest, TheBridgeSendsThreeWaysAndCallsRegisteredHandlers) {
    auto& bridge = director().bridge();
    bridge.sendMessage("hideAdmob");
    bridge.sendMessage("removeNotificationBatch", {});
    bridge.sendMessage("openUrl", {{"link", "https://example.org"}});
    // The cast to a reference throws std::bad_cast if the fixture's bridge is of another type,
    // which fails the test at once.
    const auto& sent = dynamic_cast<RecordingHostBridge&>(bridge).messages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[0].params.has_value());
    EXPECT_TRUE(sent[1].params.has_value() && sent[1].params->empty());
    EXPECT_EQ(sent[2].params->at("link"), "https://example.org");
    EXPECT_EQ(eventsOf(TraceEvent::Kind::Bridge).size(), 3u);

    std::string heard;
    // Nothing is registered yet, so the call reports false instead of failing; below, the right
    // name under the wrong group, "other", is refused too.
    EXPECT_FALSE(bridge.invokeCallback("game", "onReward", {}));
    // The handler holds a reference to the local heard, so it must not be invoked once this test
    // body has returned.
    bridge.registerCallback("game", "onReward", [&](const ParamMap& p) { heard = p.at("coins"); });
    EXPECT_TRUE(bridge.invokeCallback("game", "onReward", {{"coins", "5"}}));
    EXPECT_FALSE(bridge.invokeCallback("other", "onReward", {}));
    EXPECT_EQ(heard, "5");

    // The desktop bridge prints what it is sent.
    DesktopHostBridge desktop;
    // Capturing has to start before the first send, and reading the captured text below ends it.
    testing::internal::CaptureStdout();
    desktop.sendMessage("showRatingAlert");
    desktop.sendMessage("openUrl", {{"link", "x"}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "host bridge: showRatingAlert\nhost bridge: openUrl {link: x}\n");
}

TEST_F(TraceTest, TheGameLogGoesToStandardErrorAndTheTrace) {
    testing::internal::CaptureStderr();
    logf("N : %d", 2);
    // Reaches standard error but not the trace, which is why lines() below holds a single entry.
    warnf("engine only %s", "diagnostic");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "N : 2\nengine only diagnostic\n");
    EXPECT_EQ(lines(), std::vector<std::string>{R"({"t":0.000,"ev":"log","text":"N : 2"})"});
    EXPECT_EQ(strprintf("heart-%d-%s.png", 1, "Stomach"), "heart-1-Stomach.png");
}

TEST_F(TraceTest, ServicesMadeAloneReportToTheTraceTheyAreHanded) {
    // Declared ahead of the services, as is seen, because locals are destroyed in reverse order:
    // the trace and the list its listener fills both outlive whatever may still write to them.
    Trace own;
    std::vector<std::string> seen;
    own.addListener([&](const TraceEvent& e) { seen.push_back(e.toJson()); });
    AssetLocator assets(assets_, data_);
    RecordingAudioEngine audio;
    RecordingHostBridge bridge;
    SettingsStore settings;
    // Holds plain pointers and owns nothing, so own and assets must stay alive as long as the
    // attached services use them.
    const ServiceContext context{&own, &assets};
    assets.attach(context);
    audio.attach(context);
    bridge.attach(context);
    settings.attach(context);

    audio.playEffect("nowhere.mp3");
    bridge.sendMessage("showCharBoast");
    settings.setBool("sound", false);
    settings.flush();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        R"({"t":0.000,"ev":"missing","file":"nowhere.mp3"})",
                        R"({"t":0.000,"ev":"bridge","name":"showCharBoast"})",
                        R"({"t":0.000,"ev":"setting","key":"sound","value":false})",
                        R"({"t":0.000,"ev":"flush"})",
                    }));
    // The director's trace heard none of it.
    EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace engine::test
