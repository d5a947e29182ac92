// The three result screens: layout, the message at 2.2 s, the next patient and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/app/SettingsKeys.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::TraceEvent;
using Kind = TraceEvent::Kind;

// One row for each result screen, and every test below walks the whole table, so a change here
// reaches all of them. The positions hold for the tablet window alone and only the layout test
// reads them.
struct ResultCase {
    const char* screen;
    const char* button;
    std::vector<std::string> atStart;  // messages sent at initialisation
    bool boast;                        // "showCharBoast" at 2.2 s
    // Seconds of the fade started by the back key. The button's own fade is 1.0 on all three
    // screens, so it is not in the table.
    double backFade;
    engine::Vec2 character, buttonAt;  // on a 1536 x 2048 window
};

const ResultCase kResults[] = {
    // Reference points (384, 409.6) and (115.2, 890.88) of the 728 x 1024 layout.
    {"FinalScreen", "next-patient.png", {}, true, 0.8, {810.198f, 819.2f}, {243.05f, 1781.76f}},
    {"FinalScreenLungs", "next-patient-Lungs.png", {"hideAdmob"}, false, 0.8, {810.198f, 819.2f}, {243.05f, 1781.76f}},
    // Design points: the 1536 tablet shows 960 design units at 2048 with an 86-pixel margin.
    {"FinalScreenStomach", "next-patient-Lungs.png", {}, true, 1.0, {905.2f, 873.813f}, {331.76f, 1900.544f}},
};

// The expected positions in the table were worked out for this window, so a new size means new
// numbers there.
constexpr engine::Size kTablet{1536, 2048};

class MenuFinalScreenTest : public GameFixture {
protected:
    // Gives a copy of the first scene start after the mark, or nothing when no screen was started.
    std::optional<TraceEvent> sceneSince(std::size_t since) {
        for (const auto& e : driver().eventsSince(since))
            if (e.kind == Kind::Scene) return e;
        return std::nullopt;
    }
    // An ASSERT leaves only this helper, so a caller carries on after a failure here.
    void expectToSelection(std::size_t since, double fade) {
        const auto started = sceneSince(since);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->name, "SelectionScreen");
        EXPECT_EQ(started->transition, "fade");
        EXPECT_NEAR(started->duration, fade, 1e-6);
    }
};

TEST_F(MenuFinalScreenTest, LayoutShowsTheLastPatient) {
    for (const auto& c : kResults) {
        for (int character : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.screen << " character " << character);
            start(c.screen, character, kTablet);
            const std::string patient = "character-" + std::to_string(character) + "-FS.png";
            engine::Node* sprite = find("@image:" + patient);
            engine::Node* button = find(std::string("@image:") + c.button);
            // Both pointers are read below, so a missing sprite has to end the test here.
            ASSERT_TRUE(sprite && button);
            EXPECT_NEAR(sprite->position().x, c.character.x, 0.05f);
            EXPECT_NEAR(sprite->position().y, c.character.y, 0.05f);
            EXPECT_NEAR(button->position().x, c.buttonAt.x, 0.05f);
            EXPECT_NEAR(button->position().y, c.buttonAt.y, 0.05f);
            // Every sprite gets the mean of the two window ratios.
            EXPECT_NEAR(sprite->scaleX(), (1536.f / 728.f + 2048.f / 1024.f) / 2.f, 1e-4f);
            const engine::Rect bg = find("@image:bg-splash-ozm.png")->boundingBox();
            EXPECT_NEAR(bg.size.width, kTablet.width, 0.5f);
            EXPECT_NEAR(bg.size.height, kTablet.height, 0.5f);
        }
    }
}

TEST_F(MenuFinalScreenTest, MessageOrSilenceAt22Seconds) {
    for (const auto& c : kResults) {
        SCOPED_TRACE(c.screen);
        prepare();
        driver().launch();
        // Taken between the launch and the screen's start, so that messages of the title stay out
        // and those sent while the screen initialises count.
        const auto since = mark();
        ASSERT_TRUE(driver().startScreen(c.screen, 1));
        frames(1);
        EXPECT_EQ(messages(since), c.atStart);
        // The setting has to be true for exactly the screen that sends a message at its start,
        // which is the lungs one.
        EXPECT_EQ(settings().getBool(keys::isBottom), !c.atStart.empty());
        // Stops just short of 2.2 s; the next 0.1 s steps over it, so the two checks together pin
        // the moment.
        wait(2.15);
        EXPECT_EQ(messages(since), c.atStart);
        wait(0.1);
        auto expected = c.atStart;
        if (c.boast) expected.push_back("showCharBoast");
        EXPECT_EQ(messages(since), expected);
        // A long further wait shows that the message comes once and is not repeated.
        wait(10.0);
        EXPECT_EQ(messages(since), expected);
        for (const auto& e : driver().eventsSince(since)) {
            if (e.kind == Kind::Bridge) {
                EXPECT_FALSE(e.params.has_value()) << e.name;
            }
        }
    }
}

TEST_F(MenuFinalScreenTest, ButtonJelliesForEverAndCallsTheNextPatient) {
    for (const auto& c : kResults) {
        SCOPED_TRACE(c.screen);
        start(c.screen, 2);
        engine::Node* button = find(std::string("@image:") + c.button);
        const float base = 1.1195055f;  // the adapted scale on 720 x 1280
        // It swings between squashed (1.05, 0.9) and stretched (0.9, 1.05) for as long as it is
        // shown.
        float widest = base, narrowest = base;
        // Sampled on each of 300 frames because the extremes last only a moment. With this base
        // they are 1.1195 * 1.05 = 1.1755 and 1.1195 * 0.9 = 1.0076.
        for (int frame = 0; frame < 300; ++frame) {
            frames(1);
            widest = std::max(widest, button->scaleX());
            narrowest = std::min(narrowest, button->scaleX());
        }
        EXPECT_NEAR(widest, base * 1.05f, 1e-3f);
        EXPECT_NEAR(narrowest, base * 0.9f, 1e-3f);
        // Still exactly one action after all those frames: the jelly has neither run out nor piled
        // up.
        EXPECT_EQ(button->numberOfRunningActions(), 1);
        const auto since = mark();
        tap(std::string("@image:") + c.button);
        expectToSelection(since, 1.0);
        EXPECT_TRUE(sounds(since).empty());
        // Just longer than the 1.0 s fade, so the selection is the current screen when it is
        // checked.
        wait(1.1);
        EXPECT_EQ(scene(), "SelectionScreen");
    }
}

TEST_F(MenuFinalScreenTest, BackKeyFadesToTheSelection) {
    for (const auto& c : kResults) {
        SCOPED_TRACE(c.screen);
        start(c.screen, 1);
        wait(0.5);
        const auto since = mark();
        driver().back();
        frames(1);
        // The back key fades in 0.8 s on the first two screens and in 1.0 s on the stomach one.
        expectToSelection(since, c.backFade);
    }
}

}  // namespace
}  // namespace game::test
