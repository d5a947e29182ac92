// The title screen: its entry timeline, blink, jelly, buttons and back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/app/SettingsKeys.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

constexpr engine::Size kWindow{720, 1280};

class MenuSplashTest : public GameFixture {
protected:
    engine::Vec2 at(const std::string& image) { return find("@image:" + image)->position(); }
    /// At (fx W, fy H); `slack` allows for a node caught in the middle of a move.
    void expectAt(const std::string& image, float fx, float fy, float slack = 0.f) {
        SCOPED_TRACE(image);
        const engine::Vec2 p = at(image);
        EXPECT_NEAR(p.x, fx * kWindow.width, 0.5f + slack * kWindow.width);
        EXPECT_NEAR(p.y, fy * kWindow.height, 0.5f + slack * kWindow.height);
    }
    /// Launch with the defaults already written, and "sound" as given.
    void laterLaunch(bool sound) {
        prepare(kWindow);
        settings().setBool(keys::isFirst, true);
        settings().setBool(keys::sound, sound);
        driver().launch();
    }
};

TEST_F(MenuSplashTest, EverythingButTheBackgroundSlidesInOnItsTimeline) {
    launch(kWindow);
    EXPECT_TRUE(settings().getBool(keys::isFisrtTime));
    // Everything but the background and the privacy button starts off screen.
    expectAt("bg-splash-ozm.png", 0.5f, 0.5f);
    expectAt("character-splash-ozm.png", -0.33f, 0.3f);
    expectAt("logo.png", 0.495f, 1.2f);
    expectAt("play-splash-ozm.png", 0.17f, -0.2f);
    expectAt("more-splash-ozm.png", 0.17f, -0.4f);
    expectAt("rateUs-splash-ozm.png", 0.17f, -0.55f);
    expectAt("privacy_policy_button.png", 0.85f, 0.1f);
    EXPECT_FALSE(shown("@image:characterEyeClose-splash-ozm.png"));
    // The background covers the window.
    const engine::Rect bg = find("@image:bg-splash-ozm.png")->boundingBox();
    EXPECT_NEAR(bg.size.width, kWindow.width, 0.5f);
    EXPECT_NEAR(bg.size.height, kWindow.height, 0.5f);

    // The character slides in from 0.5 s, overshoots to 0.49 W at 0.87 s and settles.
    wait(0.88);
    expectAt("character-splash-ozm.png", 0.49f, 0.3f, 0.015f);
    wait(1.2 - driver().time());
    expectAt("character-splash-ozm.png", 0.56f, 0.3f);
    // The logo drops from 1.3 s and has bounced into place by 2.0 s; the buttons are still
    // below the window.
    wait(2.05 - driver().time());
    expectAt("logo.png", 0.495f, 0.8f);
    expectAt("play-splash-ozm.png", 0.17f, -0.2f);
    // Play, More and Rate us drop at 2.1, 2.4 and 2.7 s, each for 0.495 s.
    wait(3.3 - driver().time());
    expectAt("play-splash-ozm.png", 0.17f, 0.48f);
    expectAt("more-splash-ozm.png", 0.17f, 0.28f);
    expectAt("rateUs-splash-ozm.png", 0.17f, 0.1f);
    expectAt("character-splash-ozm.png", 0.56f, 0.3f);
}

TEST_F(MenuSplashTest, EyesCloseForAFifthOfEveryTwoSeconds) {
    launch(kWindow);
    const std::string eyes = "@image:characterEyeClose-splash-ozm.png";
    for (double t : {1.45, 1.55, 1.65, 1.75, 3.45, 3.55, 3.65, 3.75, 9.45, 9.55, 9.65, 9.75}) {
        wait(t - driver().time());
        const double inCycle = std::fmod(t - 1.5, 2.0);
        EXPECT_EQ(shown(eyes), t > 1.5 && inCycle < 0.2) << t;
    }
    expectAt("characterEyeClose-splash-ozm.png", 0.56f, 0.3f);
}

TEST_F(MenuSplashTest, AskForTheBoastOnceAtThreeSeconds) {
    launch(kWindow);
    wait(2.95);
    EXPECT_TRUE(messages().empty());
    wait(0.1);
    EXPECT_EQ(messages(), std::vector<std::string>{"showCharBoast"});
    const auto bridge = eventsOf(Kind::Bridge);
    EXPECT_NEAR(bridge.front().time, 3.0, 1.0 / 60);
    EXPECT_FALSE(bridge.front().params.has_value());
    wait(10.0);
    EXPECT_EQ(messages(), std::vector<std::string>{"showCharBoast"});
}

TEST_F(MenuSplashTest, PlayButtonJelliesEveryFourSeconds) {
    launch(kWindow);
    engine::Node* play = find("@image:play-splash-ozm.png");
    const float base = 1.1195055f;  // the adapted scale on 720 x 1280
    const auto extremes = [&](double until) {
        float widest = play->scaleX(), narrowest = play->scaleX();
        while (driver().time() < until - 1e-9) {
            frames(1);
            widest = std::max(widest, play->scaleX());
            narrowest = std::min(narrowest, play->scaleX());
        }
        return std::pair{widest, narrowest};
    };
    for (double start : {4.0, 8.0, 12.0}) {
        // Still between jellies until the timer fires...
        const auto [restMax, restMin] = extremes(start - 0.02);
        EXPECT_FLOAT_EQ(restMax, base) << start;
        EXPECT_FLOAT_EQ(restMin, base) << start;
        // ...then one squash and stretch of 0.3 s, back to where it was.
        const auto [widest, narrowest] = extremes(start + 0.4);
        EXPECT_NEAR(widest, base * 1.05f, 1e-3f) << start;
        EXPECT_NEAR(narrowest, base * 0.9f, 1e-3f) << start;
        EXPECT_FLOAT_EQ(play->scaleX(), base) << start;
        EXPECT_FLOAT_EQ(play->scaleY(), base) << start;
    }
}

TEST_F(MenuSplashTest, ButtonsSendTheirMessagesAndTapSoundsIgnoreTheSetting) {
    laterLaunch(false);
    wait(3.5);
    struct Case {
        const char* image;
        const char* message;
        int taps;
    };
    for (const Case& c :
         {Case{"more-splash-ozm.png", "calMoreGame", 1}, Case{"rateUs-splash-ozm.png", "showRatingAlert", 1},
          Case{"privacy_policy_button.png", "calPrivatePolicy", 0}}) {
        SCOPED_TRACE(c.image);
        const auto since = mark();
        tap(std::string("@image:") + c.image);
        EXPECT_EQ(messages(since), std::vector<std::string>{c.message});
        EXPECT_EQ(countSounds("btntap.mp3", since), c.taps);
        EXPECT_EQ(sounds(since).size(), static_cast<std::size_t>(c.taps));
    }
    EXPECT_TRUE(eventsOf(Kind::Music).empty());
    EXPECT_EQ(scene(), "Splash");
}

TEST_F(MenuSplashTest, PlayRevealsTheSelectionFromTheCentre) {
    laterLaunch(false);
    wait(2.3);  // the buttons answer while they are still moving in
    const auto since = mark();
    tap("@image:play-splash-ozm.png");
    EXPECT_EQ(countSounds("btntap.mp3", since), 1);
    const auto started = driver().eventsSince(since);
    const auto it =
        std::find_if(started.begin(), started.end(), [](const TraceEvent& e) { return e.kind == Kind::Scene; });
    ASSERT_NE(it, started.end());
    EXPECT_EQ(it->name, "SelectionScreen");
    EXPECT_EQ(it->transition, "progress");
    EXPECT_DOUBLE_EQ(it->duration, 1.0);
}

TEST_F(MenuSplashTest, BackKeyEndsTheApp) {
    launch(kWindow);
    wait(0.5);
    driver().back();
    frames(1);
    EXPECT_TRUE(driver().hasEnded());
    EXPECT_EQ(eventsOf(Kind::End).size(), 1u);
}

}  // namespace
}  // namespace game::test
