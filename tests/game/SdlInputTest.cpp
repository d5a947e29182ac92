// SDL's events reach the game through the SDL loop as the phone and the desktop window send
// them: events are pushed into SDL's queue (no real window: SDL's dummy video driver) and the
// loop hands them to the real game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/sdl/SdlGameLoop.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

constexpr float W = 720, H = 1280;
// The title's privacy button, from the upper left, and the message it sends.
constexpr engine::Vec2 kPrivacy{612, 1152};
const std::string kPrivacyMessage = "calPrivatePolicy";
const std::string kBackground = "stopSessionIfapplicationInBackGround";
const std::string kForeground = "removeNotificationBatch";

class SdlInputTest : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input", 0, 0, static_cast<int>(W), static_cast<int>(H), SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        loop_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        GameFixture::TearDown();
    }
    /// The title at the window's size, its buttons live (they answer after 3 s).
    void launchOn(platform::SdlPlatform platform) {
        launch({W, H});
        wait(3.1);
        loop_.reset();
        loop_ = std::make_unique<platform::SdlGameLoop>(platform, window_);
        ASSERT_EQ(loop_->surfacePixels(), (engine::Size{W, H}));
    }

    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    /// A finger at `pixel` of a window of `window` size (SDL sends fractions of it).
    void finger(Uint32 type, SDL_FingerID id, engine::Vec2 pixel, engine::Size window = {W, H}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / window.width;
        e.tfinger.y = pixel.y / window.height;
        push(e);
    }
    void mouseButton(Uint32 type, engine::Vec2 pixel) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel.x);
        e.button.y = static_cast<int>(pixel.y);
        push(e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
    }
    void app(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        push(e);
    }
    /// The loop takes what was pushed, then the game runs a frame.
    void deliver() {
        ASSERT_TRUE(loop_->pollEvents());
        frames(1);
    }
    int count(const std::string& message, std::size_t since) {
        const auto sent = messages(since);
        return static_cast<int>(std::count(sent.begin(), sent.end(), message));
    }
    int touchesDown() { return director().touchDispatcher().activeTouchCount(); }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::SdlGameLoop> loop_;
};

TEST_F(SdlInputTest, AFingerInFractionsOfTheWindowTouchesThatPixelOnThePhone) {
    launchOn(platform::SdlPlatform::Phone);
    const auto before = mark();
    // Upside down it would be the logo's corner: the fractions are from the upper left.
    finger(SDL_FINGERDOWN, 40, {kPrivacy.x, H - kPrivacy.y});
    deliver();
    finger(SDL_FINGERUP, 40, {kPrivacy.x, H - kPrivacy.y});
    deliver();
    EXPECT_EQ(count(kPrivacyMessage, before), 0);
    finger(SDL_FINGERDOWN, 41, kPrivacy);
    deliver();
    EXPECT_EQ(touchesDown(), 1);
    finger(SDL_FINGERUP, 41, kPrivacy);
    deliver();
    EXPECT_EQ(count(kPrivacyMessage, before), 1);
    EXPECT_EQ(touchesDown(), 0);
}

TEST_F(SdlInputTest, ThePhoneTakesNoMouseCopiesOfTouchesButTheDesktopsMouseIsAFinger) {
    for (auto platform : {platform::SdlPlatform::Phone, platform::SdlPlatform::Desktop}) {
        launchOn(platform);
        const auto before = mark();
        mouseButton(SDL_MOUSEBUTTONDOWN, kPrivacy);
        deliver();
        mouseButton(SDL_MOUSEBUTTONUP, kPrivacy);
        deliver();
        EXPECT_EQ(count(kPrivacyMessage, before), platform == platform::SdlPlatform::Desktop ? 1 : 0);
    }
}

TEST_F(SdlInputTest, TwoFingersAtOnceAreTwoTouches) {
    launchOn(platform::SdlPlatform::Phone);
    const auto before = mark();
    finger(SDL_FINGERDOWN, 7, {360, 640});
    finger(SDL_FINGERDOWN, 9, kPrivacy);
    deliver();
    EXPECT_EQ(touchesDown(), 2);
    // The second finger presses the button while the first stays down and moves.
    finger(SDL_FINGERMOTION, 7, {370, 650});
    finger(SDL_FINGERUP, 9, kPrivacy);
    deliver();
    EXPECT_EQ(count(kPrivacyMessage, before), 1);
    EXPECT_EQ(touchesDown(), 1);
    finger(SDL_FINGERUP, 7, {370, 650});
    deliver();
    EXPECT_EQ(touchesDown(), 0);
    EXPECT_EQ(count(kPrivacyMessage, before), 1);
}

TEST_F(SdlInputTest, AFingerLiftedAfterTheAppWentAwayPressesNothing) {
    launchOn(platform::SdlPlatform::Phone);
    const auto before = mark();
    finger(SDL_FINGERDOWN, 3, kPrivacy);
    deliver();
    app(SDL_APP_WILLENTERBACKGROUND);
    deliver();
    finger(SDL_FINGERUP, 3, kPrivacy);
    app(SDL_APP_DIDENTERFOREGROUND);
    deliver();
    // The game stands still while away; back, it finds the touch cancelled.
    EXPECT_EQ(touchesDown(), 0);
    EXPECT_EQ(count(kPrivacyMessage, before), 0);
    // Back in the game a new tap presses as before.
    finger(SDL_FINGERDOWN, 3, kPrivacy);
    deliver();
    finger(SDL_FINGERUP, 3, kPrivacy);
    deliver();
    EXPECT_EQ(count(kPrivacyMessage, before), 1);
}

TEST_F(SdlInputTest, TheBackKeyDuringATransitionIsDropped) {
    launchOn(platform::SdlPlatform::Phone);
    // Play fades to the patient selection.
    tap(point("@image:play-splash-ozm.png"));
    ASSERT_TRUE(director().isInTransition());
    key(SDLK_AC_BACK);
    deliver();
    wait(2);
    ASSERT_FALSE(director().isInTransition());
    EXPECT_EQ(scene(), "SelectionScreen");
    // Once the selection shows, the same key leads back to the title.
    key(SDLK_AC_BACK);
    deliver();
    wait(2);
    EXPECT_EQ(scene(), "Splash");
}

// One finger's event in SDL's queue with the moment given: SDL_PushEvent would stamp it now.
void addFingerEvent(Uint32 type, Uint32 moment) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = moment;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 4;
    e.tfinger.x = e.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1) << SDL_GetError();
}

// A pass of the loop held up (a busy phone, a screen loading) catches up several steps; each
// event waiting goes to the step whose 1/60 s covers the moment SDL stamped it, in order, none
// dropped or merged into another step: what came earlier than the pass's steps goes to the
// first, what came after the last waits for the next pass.
TEST_F(SdlInputTest, ALatePassGivesEachEventToTheStepOfItsMoment) {
    launchOn(platform::SdlPlatform::Phone);
    const std::uint64_t start = 100'000;
    std::uint64_t now = start;
    loop_->setClock([&now] { return now; });
    ASSERT_TRUE(loop_->turn());  // the clock starts: no step is due yet
    struct Seen {
        Uint32 at;
        std::uint64_t step;
    };
    std::vector<Seen> seen;
    loop_->hooks().onEvent = [&seen, this](const SDL_Event& e) {
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP)
            seen.push_back({e.common.timestamp, director().frameCount() + 1});
        return false;
    };
    struct Case {
        Uint32 type;
        int after;  // milliseconds after the clock started
        int step;   // the step it reaches, counted from the first step of the late pass
    };
    // The late pass comes 100 ms on: six steps, ending at 16, 33, 50, 66, 83 and 100 ms. The
    // finger's last move comes after them, while they run, and waits for the next pass.
    const std::vector<Case> cases{{SDL_FINGERDOWN, -30, 0},   {SDL_FINGERMOTION, 5, 0},  {SDL_FINGERMOTION, 17, 1},
                                  {SDL_FINGERMOTION, 40, 2},  {SDL_FINGERMOTION, 45, 2}, {SDL_FINGERMOTION, 99, 5},
                                  {SDL_FINGERMOTION, 130, 7}, {SDL_FINGERUP, 140, 8}};
    for (const auto& c : cases) addFingerEvent(c.type, static_cast<Uint32>(static_cast<int>(start) + c.after));
    const std::uint64_t firstStep = director().frameCount() + 1;
    now = start + 100;
    ASSERT_TRUE(loop_->turn());
    EXPECT_EQ(director().frameCount(), firstStep + 5) << "the late pass catches up all six steps";
    EXPECT_EQ(seen.size(), 6u) << "the moves after the pass's last step wait for the next";
    now = start + 150;
    ASSERT_TRUE(loop_->turn());
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(seen[k].at, static_cast<Uint32>(static_cast<int>(start) + cases[k].after)) << "in order";
        EXPECT_EQ(seen[k].step, firstStep + static_cast<std::uint64_t>(cases[k].step))
            << "the event " << cases[k].after << " ms after the start";
    }
    EXPECT_EQ(touchesDown(), 0);
}

// X stamps whole milliseconds, so two moves a frame apart (16 ms) can fall into one step of
// 16.7 ms, where the game would keep only the second: each goes to a step of its own. Moves a
// few milliseconds apart still share their step.
TEST_F(SdlInputTest, MovesAFrameApartReachStepsOfTheirOwn) {
    launchOn(platform::SdlPlatform::Phone);
    const std::uint64_t start = 100'000;
    std::uint64_t now = start;
    loop_->setClock([&now] { return now; });
    ASSERT_TRUE(loop_->turn());
    std::vector<std::uint64_t> steps;  // the step each move reached
    loop_->hooks().onEvent = [&steps, this](const SDL_Event& e) {
        if (e.type == SDL_FINGERMOTION) steps.push_back(director().frameCount() + 1);
        return false;
    };
    struct Case {
        Uint32 type;
        int after;  // milliseconds after the clock started
        int step;   // for a move, the step it reaches, counted from the first of the late pass
    };
    // Steps end at 16, 33, 50, 66, 83 and 100 ms; the moves at 17 and 33 share the second.
    const std::vector<Case> cases{{SDL_FINGERDOWN, 0, 0},    {SDL_FINGERMOTION, 1, 0},  {SDL_FINGERMOTION, 17, 1},
                                  {SDL_FINGERMOTION, 33, 2}, {SDL_FINGERMOTION, 50, 3}, {SDL_FINGERMOTION, 66, 4},
                                  {SDL_FINGERMOTION, 70, 4}, {SDL_FINGERMOTION, 72, 4}, {SDL_FINGERUP, 90, 0}};
    for (const auto& c : cases) addFingerEvent(c.type, static_cast<Uint32>(static_cast<int>(start) + c.after));
    const std::uint64_t firstStep = director().frameCount() + 1;
    now = start + 100;
    ASSERT_TRUE(loop_->turn());
    std::vector<std::uint64_t> want;
    for (const auto& c : cases) {
        if (c.type == SDL_FINGERMOTION) want.push_back(firstStep + static_cast<std::uint64_t>(c.step));
    }
    EXPECT_EQ(steps, want);
    EXPECT_EQ(touchesDown(), 0);
}

// GameActivity owns the system bars: a full-screen SDL window would make SDL a second owner.
TEST(SdlPhoneWindow, LeavesTheSystemBarsToTheActivity) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = platform::SdlGameLoop::openWindow(platform::SdlPlatform::Phone, "phone", {});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct Resize {
    const char* name;
    engine::Size window;
};
void PrintTo(const Resize& c, std::ostream* os) { *os << c.name; }

class SdlResizeTest : public SdlInputTest, public ::testing::WithParamInterface<Resize> {};

// Split screen, a foldable or a late inset change gives the phone's surface a new size after
// launch: the game keeps its size, shown as large as fits and centred, and a finger on a
// button's place in that picture still presses it.
TEST_P(SdlResizeTest, AfterTheSurfaceChangesSizeTheSameButtonIsStillHit) {
    const auto& c = GetParam();
    launchOn(platform::SdlPlatform::Phone);
    const auto before = mark();
    SDL_SetWindowSize(window_, static_cast<int>(c.window.width), static_cast<int>(c.window.height));
    deliver();
    ASSERT_TRUE(loop_->turn()) << "the loop draws into the resized window";
    const float scale = std::min(c.window.width / W, c.window.height / H);
    const engine::Vec2 onScreen{(c.window.width - W * scale) / 2 + kPrivacy.x * scale,
                                (c.window.height - H * scale) / 2 + kPrivacy.y * scale};
    finger(SDL_FINGERDOWN, 5, onScreen, c.window);
    deliver();
    finger(SDL_FINGERUP, 5, onScreen, c.window);
    deliver();
    EXPECT_EQ(count(kPrivacyMessage, before), 1);
    EXPECT_EQ(director().winSize(), (engine::Size{W, H})) << "the game keeps its size";
    // Where the old surface had the button, the new one may show a bar or another place.
    if (onScreen.x != kPrivacy.x || onScreen.y != kPrivacy.y) {
        finger(SDL_FINGERDOWN, 6, kPrivacy, c.window);
        deliver();
        finger(SDL_FINGERUP, 6, kPrivacy, c.window);
        deliver();
        EXPECT_EQ(count(kPrivacyMessage, before), 1) << "the old place presses nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SdlResizeTest,
                         ::testing::Values(Resize{"split_screen_wider_than_tall", {1080, 1000}},
                                           Resize{"taller_foldable", {720, 1600}},
                                           Resize{"smaller_after_an_inset", {600, 1200}}, Resize{"same_size", {W, H}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Lifecycle {
    const char* name;
    platform::SdlPlatform platform;
    std::vector<Uint32> appEvents;
    std::vector<Uint8> windowEvents;
    int backgrounds;
};
void PrintTo(const Lifecycle& c, std::ostream* os) { *os << c.name; }

// The phone's language changes while the game runs (Android keeps the activity): the images
// looked up from then on are the new language's; a desktop given --locale keeps its own.
TEST_F(SdlInputTest, AChangeOfTheSystemsLanguageIsFollowedUnlessOneWasChosen) {
    launchOn(platform::SdlPlatform::Phone);
    auto& assets = director().assets();
    ASSERT_TRUE(assets.localeFolders().empty());
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "he_IL");
    app(SDL_LOCALECHANGED);
    deliver();
    EXPECT_EQ(assets.localeFolders(), (std::vector<std::string>{"he-IL", "he"}));
    const auto play = assets.find("play-splash-ozm.png");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->parent_path().filename(), "he");

    loop_->setFollowsSystemLocale(false);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_DE");
    app(SDL_LOCALECHANGED);
    deliver();
    EXPECT_EQ(assets.localeFolders(), (std::vector<std::string>{"he-IL", "he"}));
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

class SdlLifecycleTest : public SdlInputTest, public ::testing::WithParamInterface<Lifecycle> {};

TEST_P(SdlLifecycleTest, TheGameLeavesAndComesBackOncePerChange) {
    const auto& c = GetParam();
    launchOn(c.platform);
    const auto before = mark();
    for (auto e : c.appEvents) app(e);
    for (auto e : c.windowEvents) window(e);
    deliver();
    wait(4);
    EXPECT_EQ(count(kBackground, before), c.backgrounds);
    EXPECT_EQ(count(kForeground, before), c.backgrounds);
}

INSTANTIATE_TEST_SUITE_P(Changes, SdlLifecycleTest,
                         ::testing::Values(Lifecycle{"phone_away_twice_back_twice",
                                                     platform::SdlPlatform::Phone,
                                                     {SDL_APP_WILLENTERBACKGROUND, SDL_APP_WILLENTERBACKGROUND,
                                                      SDL_APP_DIDENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
                                                     {},
                                                     1},
                                           Lifecycle{"phone_away_and_back_two_times",
                                                     platform::SdlPlatform::Phone,
                                                     {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND,
                                                      SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND},
                                                     {},
                                                     2},
                                           Lifecycle{"phone_window_focus_is_not_the_lifecycle",
                                                     platform::SdlPlatform::Phone,
                                                     {},
                                                     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                     0},
                                           Lifecycle{"desktop_minimised_and_unfocused_then_back",
                                                     platform::SdlPlatform::Desktop,
                                                     {},
                                                     {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                                                      SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                     1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
