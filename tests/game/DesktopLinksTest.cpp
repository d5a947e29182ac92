// The desktop's links out of the game: which message asks for which address, which addresses
// may reach the browser, the links kept in desktop.ini, and the parents' gate in front of them
// (its question, its pad, and where its keys lie on any window).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>

#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/DesktopLinks.h"
#include "platform/desktop/ParentalGate.h"
#include "platform/desktop/ParentalGateView.h"
#include "platform/desktop/ScriptPlayback.h"
#include "platform/common/GameDriver.h"

namespace platform {
namespace {

// The three addresses differ from each other, so a message that picks the wrong link fails the
// comparison.
const Links kLinks{"https://more.example/games", "https://privacy.example/policy", "https://store.example/rate"};

// Three results are told apart. No value means the message has nothing to do with links, an empty
// string means a link message that came without an address, and anything else is the address.
// openCrossPromoteApp takes its address from the appURL parameter, so both an empty map and absent
// parameters give the empty string.
TEST(DesktopLinks, EachLinkMessageAsksForItsAddressAndNoOtherMessageAsksForAny) {
    const engine::ParamMap app{{"appURL", "https://store.example/app"}};
    const struct {
        const char* message;
        std::optional<engine::ParamMap> params;
        std::optional<std::string> url;
    } cases[] = {
        {"calMoreGame", std::nullopt, kLinks.moreGames},      {"calPrivatePolicy", std::nullopt, kLinks.privacyPolicy},
        {"showRatingAlert", std::nullopt, kLinks.rating},     {"openCrossPromoteApp", app, "https://store.example/app"},
        {"openCrossPromoteApp", engine::ParamMap{}, ""},      {"openCrossPromoteApp", std::nullopt, ""},
        {"showCharBoast", std::nullopt, std::nullopt},        {"getInformationOfDevice", std::nullopt, std::nullopt},
        {"callAdmobIntersitial", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(linkAskedFor(c.message, c.params, kLinks), c.url);
    }
}

// Accepted are http and https in either letter case, with a port and a query. Refused are other
// schemes, a missing scheme, an empty host, a user part before the host, and a blank or line break
// inside the address.
TEST(DesktopLinks, OnlyWebPagesWithAHostMayReachTheBrowser) {
    for (const char* url :
         {"https://kids-clinic.example/privacy", "http://127.0.0.1:8080/x?a=1&b=2", "HTTPS://Example.org"})
        EXPECT_TRUE(mayOpenInBrowser(url)) << url;
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "https://", "https:///path",
          "ftp://example.org/x", "https://example.org/a b", "https://user@evil.example/", "intent://x#Intent;end",
          "https://example.org/\n--help", "example.org"})
        EXPECT_FALSE(mayOpenInBrowser(url)) << url;
}

TEST(DesktopLinks, TheDefaultsAreTheAndroidAppsAndDesktopIniKeepsOnlyWhatDiffers) {
    const auto defaults = Links::defaults();
    for (const auto& url : {defaults.moreGames, defaults.privacyPolicy, defaults.rating})
        EXPECT_TRUE(mayOpenInBrowser(url)) << url;
    EXPECT_NE(defaults.rating.find("com.surgerygame"), std::string::npos) << defaults.rating;

    TemporaryFolder folder;
    const auto file = folder.path() / "desktop.ini";
    // Nothing has been saved yet, so this load meets a missing file and has to fall back to the
    // default links.
    EXPECT_EQ(DesktopConfig::load(file).links, defaults);
    DesktopConfig config;
    config.muted = true;
    ASSERT_TRUE(config.save(file));
    std::ifstream plain(file);
    // The whole text is compared, which shows that links equal to the defaults leave no line in
    // the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}), "muted=1\n");

    // Only one link is changed. After loading, the other two have to come from the defaults again,
    // beside the stored one and the stored mute.
    config.links.privacyPolicy = "https://privacy.example/kids";
    ASSERT_TRUE(config.save(file));
    const auto loaded = DesktopConfig::load(file);
    EXPECT_TRUE(loaded.muted);
    EXPECT_EQ(loaded.links.privacyPolicy, "https://privacy.example/kids");
    EXPECT_EQ(loaded.links.moreGames, defaults.moreGames);
    EXPECT_EQ(loaded.links.rating, defaults.rating);
}

// The product a grown-up reads from the question.
int productAsked(const std::string& asked) {
    static const std::regex question("What is ([a-z]+) times ([a-z]+)\\?");
    static const std::vector<std::string> words{"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};
    std::smatch m;
    EXPECT_TRUE(std::regex_match(asked, m, question)) << asked;
    // A word's place in the list is its value, so "six times seven" gives 6 * 7 = 42. A word that
    // is not found counts as 10. If the question does not match at all, both words are empty and
    // the result is 100, which is above the 81 that the range check allows.
    const auto left = std::find(words.begin(), words.end(), m[1].str()) - words.begin();
    const auto right = std::find(words.begin(), words.end(), m[2].str()) - words.begin();
    return static_cast<int>(left * right);
}

// Types the number from its first digit to its last and submits it, so 42 becomes press(4),
// press(2). The number must not be negative, since the minus sign would be pressed as a digit of
// -3.
ParentalGate::Outcome answer(ParentalGate& gate, int number) {
    for (char digit : std::to_string(number)) gate.press(digit - '0');
    return gate.submit();
}

// For each of 200 seeds, every number from 1 to 99 is tried on a gate of its own, because
// submitting uses up the attempt that is being checked.
TEST(ParentalGate, TheProductOfTheSpelledOutNumbersPassesAndNoOtherAnswerDoes) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        const auto product = productAsked(ParentalGate(random).question());
        // The bounds keep the product at two digits, which is as much as the pad takes. The
        // largest, 81, is nine times nine.
        ASSERT_GE(product, 18);
        ASSERT_LE(product, 81);
        for (int typed = 1; typed <= 99; ++typed) {
            // A generator started from the same seed leads to the same question, so the product
            // read once above holds for all 99 gates.
            std::mt19937 again(seed);
            ParentalGate gate(again);
            ASSERT_EQ(answer(gate, typed),
                      typed == product ? ParentalGate::Outcome::Passed : ParentalGate::Outcome::Failed)
                << "seed " << seed << ", typed " << typed;
        }
    }
}

// Submitting with nothing typed leaves the gate waiting instead of failing, and erasing an empty
// entry does nothing. Of 4, 2, 9 the third digit is dropped, leaving "42"; erasing and pressing 0
// gives "40".
TEST(ParentalGate, ThePadTakesTwoDigitsAndErasesTheLast) {
    std::mt19937 random(7);
    ParentalGate gate(random);
    EXPECT_EQ(gate.submit(), ParentalGate::Outcome::Waiting);
    gate.erase();
    EXPECT_EQ(gate.typed(), "");
    for (int digit : {4, 2, 9}) gate.press(digit);
    EXPECT_EQ(gate.typed(), "42");
    gate.erase();
    gate.press(0);
    EXPECT_EQ(gate.typed(), "40");
    gate.press(10);
    gate.press(-1);
    EXPECT_EQ(gate.typed(), "40");
}

// The sizes cover tall and wide windows. The card has to stay inside the window, with half a unit
// of slack at its far edges, and the keys inside the card's height.
TEST(ParentalGateLayout, EveryKeyLiesOnTheCardApartFromTheOthersOnTallAndWideWindows) {
    for (const engine::Size size :
         {engine::Size{360, 640}, engine::Size{720, 1280}, engine::Size{1280, 720}, engine::Size{728, 1024}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const auto layout = GateLayout::forGame(size);
        const auto& card = layout.card;
        EXPECT_GE(card.origin.x, 0.f);
        EXPECT_GE(card.origin.y, 0.f);
        EXPECT_LE(card.origin.x + card.size.width, size.width + 0.5f);
        EXPECT_LE(card.origin.y + card.size.height, size.height + 0.5f);
        for (int k = 0; k < GateLayout::kKeyCount; ++k) {
            const auto& key = layout.keys[k];
            const engine::Vec2 centre{key.origin.x + key.size.width / 2, key.origin.y + key.size.height / 2};
            // Looking up a key's own centre must give that key back. If another key covered the
            // centre and were found first, its index would come back instead.
            EXPECT_EQ(layout.keyAt(centre), k);
            EXPECT_GE(key.origin.y, card.origin.y);
            EXPECT_LE(key.origin.y + key.size.height, card.origin.y + card.size.height);
        }
        // A point just inside the card's corner belongs to no key, so a press on the bare card
        // gives no index.
        EXPECT_EQ(layout.keyAt({card.origin.x + 2, card.origin.y + 2}), std::nullopt);
    }
}

// The gate as the window drives it, drawn by SDL's software renderer.
class ParentalGateViewTest : public ::testing::Test {
protected:
    // The order matters: the renderer draws into the surface, and the view is given the renderer.
    // 360x640 is also the size click and the tests use to work out the keys, so all of these have
    // to change together.
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
        canvas_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(canvas_) << SDL_GetError();
        view_ = std::make_unique<ParentalGateView>(canvas_, defaultAssetFolder(), engine::Size{360, 640});
    }
    void TearDown() override {
        // Taken down in reverse: the view goes while its renderer still exists, and the renderer
        // before its surface. GoogleTest calls TearDown even when SetUp fails, hence the check for
        // a missing renderer; SDL_FreeSurface accepts null.
        view_.reset();
        if (canvas_) SDL_DestroyRenderer(canvas_);
        SDL_FreeSurface(surface_);
    }
    // Presses and releases at the centre of one key and returns what the release reports, since a
    // key counts only when it is let go. Digit keys have their digit as index; kOk and kCancel
    // name the other two used here.
    ParentalGateView::Outcome click(int key) {
        const auto r = GateLayout::forGame({360, 640}).keys[key];
        const engine::Vec2 centre{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
        view_->mouse(true, centre);
        return view_->mouse(false, centre);
    }
    // SDL's codes for the digit keys follow each other, so '7' becomes SDLK_0 + 7, which is
    // SDLK_7. Return submits, and its outcome is the one returned.
    ParentalGateView::Outcome type(int number) {
        for (char digit : std::to_string(number)) view_->key(SDLK_0 + (digit - '0'));
        return view_->key(SDLK_RETURN);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* canvas_ = nullptr;
    std::unique_ptr<ParentalGateView> view_;
};

// Goes from a wrong answer on the keyboard to the right one by mouse within one opening. The
// address is checked last: it is still readable after the gate has closed, and it is the first
// one, not the refused second.
TEST_F(ParentalGateViewTest, AWrongAnswerAsksAgainAndTheRightOneByMousePasses) {
    using Outcome = ParentalGateView::Outcome;
    ASSERT_TRUE(view_->open("https://more.example/games"));
    EXPECT_FALSE(view_->open("https://other.example/")) << "a second link while the gate is open";
    view_->draw();
    const int product = productAsked(view_->question());
    // One more than the product is a wrong answer, for instance 43 when 42 is right. The case for
    // 99 keeps the typed number within the pad's two digits.
    EXPECT_EQ(type(product == 99 ? 98 : product + 1), Outcome::Wrong);
    ASSERT_TRUE(view_->isOpen());
    // The question is read again because a wrong answer asks anew, and the earlier product need
    // not fit any more.
    const int next = productAsked(view_->question());
    // Pressed on one key and let go over another: neither is typed.
    const auto keys = GateLayout::forGame({360, 640}).keys;
    view_->mouse(true, {keys[1].origin.x + 5, keys[1].origin.y + 5});
    EXPECT_EQ(view_->mouse(false, {keys[2].origin.x + 5, keys[2].origin.y + 5}), Outcome::Nothing);
    // This also proves the slip above typed nothing: with a digit in the entry, OK would have
    // judged it instead of reporting Nothing.
    EXPECT_EQ(click(GateLayout::kOk), Outcome::Nothing) << "OK with nothing typed";
    for (char digit : std::to_string(next)) EXPECT_EQ(click(digit - '0'), Outcome::Nothing);
    EXPECT_EQ(click(GateLayout::kOk), Outcome::Passed);
    EXPECT_FALSE(view_->isOpen());
    EXPECT_EQ(view_->url(), "https://more.example/games");
}

// Each way of closing needs a fresh opening, and each open has to succeed, so a closed gate can be
// used again.
TEST_F(ParentalGateViewTest, TheBackKeyAndCancelCloseItAndBackspaceErasesFirst) {
    using Outcome = ParentalGateView::Outcome;
    // SDLK_AC_BACK is the code SDL gives for Android's back button; it has to behave like Escape.
    for (const SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        ASSERT_TRUE(view_->open("https://more.example/games"));
        EXPECT_EQ(view_->key(back), Outcome::Closed);
        EXPECT_FALSE(view_->isOpen());
    }
    ASSERT_TRUE(view_->open("https://more.example/games"));
    // With one digit typed, the first Backspace only removes it and the gate stays open. The
    // second finds the entry empty and closes the gate.
    view_->key(SDLK_4);
    EXPECT_EQ(view_->key(SDLK_BACKSPACE), Outcome::Nothing);
    EXPECT_TRUE(view_->isOpen());
    EXPECT_EQ(view_->key(SDLK_BACKSPACE), Outcome::Closed);
    ASSERT_TRUE(view_->open("https://more.example/games"));
    EXPECT_EQ(click(GateLayout::kCancel), Outcome::Closed);
}

}  // namespace
}  // namespace platform
