// The promotion pop-up as a player and the host layer see it: its layout on the panel, when it
// shows at all, its entry and exit, OK (the store link to the host, the click report to a real
// server), the next draw it starts, and the title screen's pop-up in the window.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/scene/Label.h"
#include "engine/scene/LabelFaces.h"
#include "game/promo/PromoServer.h"
#include "game/promo/ShowCrossPromo.h"
#include "tests/game/PromoTestSupport.h"

namespace game::test {
namespace {

namespace keys = promo::keys;
using engine::Vec2;

// The tests store a picked app and its picture through PromoFixture, ask the driver to show the
// promotion, step the game by frames or seconds, and then read the scene's nodes and the recorded
// events. An app has to be in the settings before promoShow, since the pop-up takes its name,
// link, text and picture path from there. A mark taken just before an action separates that
// action's requests, messages and logs from the set-up's. Nodes are looked up afresh by image name
// after time has passed, because the pop-up leaves the scene when its exit ends. The parameterised
// classes reuse the same helpers for names, picture sizes and text lengths.
constexpr float kTolerance = 0.5f;

class PromoPopupTest : public PromoFixture {
protected:
    /// The pop-up over the running screen, if one is there.
    ShowCrossPromo* popup() {
        // Looks only at the scene's direct children and returns a borrowed pointer. It dangles
        // once the pop-up is removed, so ask again after each wait or tap instead of keeping it.
        for (const auto& child : director().runningScene()->children())
            if (auto* p = dynamic_cast<ShowCrossPromo*>(child.get())) return p;
        return nullptr;
    }
    engine::Node* panel() { return img("cp_popup_bg.png"); }
    // The labels come in child order, and the tests rely on it: index 0 is the app's name, index 1
    // its promotion text. The panel must be up, as its pointer is used unchecked.
    std::vector<engine::Label*> labels() {
        std::vector<engine::Label*> out;
        for (const auto& child : panel()->children())
            if (auto* l = dynamic_cast<engine::Label*>(child.get())) out.push_back(l);
        return out;
    }
    static void expectNear(Vec2 got, Vec2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, kTolerance) << what;
        EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    }
};

TEST_F(PromoPopupTest, ThePanelHoldsPictureNameTextAndButtonsAtFractionsOfItself) {
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush and smile");
    driver().promoShow();
    // The entry takes 0.6 s up to the overshoot and 0.07 s back, so 0.7 s is the shortest round
    // wait after which the panel stands still.
    wait(0.7);
    ASSERT_NE(popup(), nullptr);
    const auto win = director().winSize();
    auto* p = panel();
    expectNear(p->position(), {0.5f * win.width, 0.5f * win.height}, "panel settled in the middle");
    // The content size is in the panel's own units, in which its children are placed; the bounding
    // box includes the panel's scale. The label sizes below divide the box by that scale to get
    // back to the children's units.
    const auto size = p->contentSize();
    const auto box = p->boundingBox().size;
    const auto at = [&size](float fx, float fy) { return Vec2{fx * size.width, fy * size.height}; };

    auto* picture = img("img7.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parent(), p);
    expectNear(picture->position(), at(0.1f, 0.82f), "picture");
    // The stored picture is 300 x 300 by default, so a scale of 0.3 draws it 90 x 90.
    EXPECT_FLOAT_EQ(picture->scale(), 0.3f);

    const auto shown = labels();
    ASSERT_EQ(shown.size(), 2u);
    struct Row {
        engine::Label* label;
        std::string text;
        Vec2 position;
        engine::Size box;
        engine::Color colour;
    };
    for (const auto& row : {Row{shown[0],
                                "Tooth Friends",
                                at(0.22f, 0.91f),
                                {0.6f * box.width / p->scaleX(), 0.3f * box.height / p->scaleY()},
                                {1, 0, 0, 1}},
                            Row{shown[1],
                                "Brush and smile",
                                at(0.2f, 0.63f),
                                {0.7f * box.width / p->scaleX(), 0.2f * box.height / p->scaleY()},
                                {0, 0, 0, 1}}}) {
        EXPECT_EQ(row.label->text(), row.text);
        expectNear(row.label->position(), row.position, row.text.c_str());
        // With the anchor at the top left, a label's position is the upper left corner of its box,
        // and the text runs right and down from there.
        EXPECT_EQ(row.label->anchorPoint(), (Vec2{0.f, 1.f}));
        EXPECT_NEAR(row.label->contentSize().width, row.box.width, kTolerance) << row.text;
        EXPECT_NEAR(row.label->contentSize().height, row.box.height, kTolerance) << row.text;
        EXPECT_EQ(row.label->color().r, row.colour.r) << row.text;
        EXPECT_EQ(row.label->color().g, row.colour.g) << row.text;
    }

    auto* ok = img("cp_ok_button.png");
    auto* notNow = img("cp_notnow_button.png");
    // An assertion, not an expectation: both pointers are used on the next lines, and a missing
    // button must end the test here.
    ASSERT_TRUE(ok && notNow);
    expectNear(ok->position(), at(0.25f, 0.2f), "OK");
    expectNear(notNow->position(), at(0.75f, 0.2f), "not now");
    EXPECT_EQ(ok->parent()->parent(), p);
    // Both buttons sit in a container that is a child of the panel; the highest possible order
    // keeps it above the picture and the labels.
    EXPECT_EQ(ok->parent()->localZOrder(), INT_MAX);
    // The backdrop dims the whole window.
    const auto backdrop = img("cp_transparent_bg.png")->boundingBox();
    EXPECT_NEAR(backdrop.size.width, win.width, kTolerance);
    EXPECT_NEAR(backdrop.size.height, win.height, kTolerance);
}

struct ShowCase {
    std::string name;
    // False removes the file but leaves its path in the settings, which is how a lost download
    // looks to the pop-up.
    bool pictureFile;
    bool shows;
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of ShowCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << '"' << c.name << '"' << (c.pictureFile ? "" : " without a picture");
}

class PromoPopupShowTest : public PromoPopupTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PromoPopupShowTest, APopUpShowsOnlyANameOfFourCharactersOrMoreWithItsPicture) {
    const auto& c = GetParam();
    storePickedApp(c.name, "https://store.invalid/x", "text");
    // A list with one app gives the draw something to pick and a picture to request. Without it no
    // request would go out even when the pop-up shows, and the last check could not tell the cases
    // apart.
    settings().setString(keys::appNames, "Next App");
    settings().setString(keys::appImageUrls, server.url("/next.png"));
    if (!c.pictureFile) std::filesystem::remove(stored(keys::showImageFile));
    // Taken after the set-up, so the requests counted below can only come from promoShow and the
    // frame after it.
    const auto since = mark();
    driver().promoShow();
    frames(1);
    EXPECT_EQ(popup() != nullptr, c.shows);
    // Only a pop-up that shows starts the next draw.
    EXPECT_EQ(!requested(since).empty(), c.shows);
}

// The first two names stand on either side of the limit, four characters and three. The third is
// long enough, so only its missing picture can keep the pop-up away.
INSTANTIATE_TEST_SUITE_P(Names, PromoPopupShowTest,
                         ::testing::Values(ShowCase{"Abcd", true, true}, ShowCase{"Abc", true, false},
                                           ShowCase{"Tooth Friends", false, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. Five
                             // characters stop before the space: "Tooth Friends" becomes
                             // "Tooth_no_picture".
                             return info.param.name.substr(0, 5) + (info.param.pictureFile ? "" : "_no_picture");
                         });

TEST_F(PromoPopupTest, ThePanelRisesOvershootsAndSettlesThenNotNowDipsAndFliesOutAndGoes) {
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush");
    driver().promoShow();
    const auto h = director().winSize().height;
    const float panelHeight = panel()->boundingBox().size.height;
    // No frame has run yet, so this is the starting place. With its middle 0.6 of its height below
    // the window's edge, the panel's top is still 0.1 of its height out of sight.
    EXPECT_NEAR(panel()->position().y, -0.6f * panelHeight, kTolerance) << "below the window";
    frames(36);  // 0.6 s
    EXPECT_NEAR(panel()->position().y, 0.52f * h, kTolerance);
    // At 60 frames a second 0.07 s is 4.2 frames, so five are needed to pass the end of the
    // settling move.
    frames(5);  // 0.07 s more
    EXPECT_NEAR(panel()->position().y, 0.5f * h, kTolerance);

    tap("@image:cp_notnow_button.png");  // the press lands on the second frame of the tap
    frames(4);
    // The tolerance is wider here because the panel is still moving, and the frame looked at need
    // not be the exact bottom of the dip.
    EXPECT_NEAR(panel()->position().y, 0.48f * h, 2.f);
    // The two waits bracket the exit's length: about 0.57 s after the press the pop-up is still
    // there, and about 0.72 s after it is gone.
    wait(0.5);
    ASSERT_NE(popup(), nullptr) << "still flying";
    EXPECT_GT(panel()->position().y, 0.9f * h);
    wait(0.15);
    EXPECT_EQ(popup(), nullptr);
}

/// The query values of a request target, percent-decoded.
std::map<std::string, std::string> queryOf(const std::string& target) {
    // Turns %XX into the byte it stands for and a plus sign into a space. A real plus must
    // therefore arrive encoded: "a.b%2Bc" gives "a.b+c", while "a.b+c" would give "a.b c".
    const auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A percent sign without two characters after it is kept as it is. Two that do not
            // start with a hex digit make stoi throw, which fails the test.
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                // The loop's own step adds one more, so the whole three-character escape is
                // passed.
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> values;
    // Without a question mark, find gives npos, and adding one wraps to 0: the whole target is
    // then read as the query.
    std::string query = target.substr(target.find('?') + 1);
    // The last pair ends at the query's size, which puts start one past it and ends the loop. The
    // comparison includes equality, so a trailing ampersand yields one entry with an empty key and
    // shows up in the comparison.
    for (std::size_t start = 0; start <= query.size();) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto eq = pair.find('=');
        // Splitting comes before decoding, so an encoded ampersand or equals sign stays inside its
        // value. A pair without an equals sign gets an empty value, and a repeated key keeps its
        // last one.
        values[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return values;
}

TEST_F(PromoPopupTest, OkHandsTheStoreLinkToTheHostAndTheClickReportReachesTheServerIntact) {
    server.route("/download.php", {.body = "ok"});
    // The values are chosen to break a query that is not encoded: an ampersand would start a new
    // parameter, and the equals sign, spaces, plus and the two-byte é each have to come through
    // too.
    storePickedApp("Paws & Claws = Café", "https://store.invalid/paws?ref=promo&x=1", "Pets");
    // Keys of this map compare by address, not by text. That is enough for walking through it
    // once, but a lookup by an equal string could miss.
    const std::map<const char*, std::string> device{{keys::uuid, "id with spaces"},
                                                    {keys::deviceName, "Tab & Co"},
                                                    {keys::versionName, "v=2"},
                                                    {keys::currentDate, "2026-12-25 08:00"},
                                                    {keys::packageName, "a.b+c"}};
    for (const auto& [key, value] : device) settings().setString(key, value);
    driver().promoShow();
    wait(0.7);
    const auto since = mark();
    tap("@image:cp_ok_button.png");
    EXPECT_EQ(popup(), nullptr) << "OK removes the pop-up at once";
    const auto bridge = eventsOf(engine::TraceEvent::Kind::Bridge);
    ASSERT_FALSE(bridge.empty());
    EXPECT_EQ(bridge.back().name, "openCrossPromoteApp");
    ASSERT_TRUE(bridge.back().params.has_value());
    // The host gets the link exactly as stored, with its own query untouched; only the report to
    // the server is encoded.
    EXPECT_EQ(*bridge.back().params, (engine::ParamMap{{"appURL", "https://store.invalid/paws?ref=promo&x=1"}}));

    // The report is sent in the background of the tap, so requests have to complete before the
    // server's list is read.
    driver().settleHttp();
    std::string report;
    for (const auto& target : server.requests())
        if (target.starts_with("/download.php?")) report = target;
    ASSERT_FALSE(report.empty());
    // Comparing whole maps makes an extra parameter fail as well as a missing or damaged one.
    EXPECT_EQ(queryOf(report), (std::map<std::string, std::string>{{"user_id", "id with spaces"},
                                                                   {"device_name", "Tab & Co"},
                                                                   {"os_version", "v=2"},
                                                                   {"downloaded", "Paws & Claws = Café"},
                                                                   {"current_date", "2026-12-25 08:00"},
                                                                   {"bundle_id", "a.b+c"},
                                                                   {"platform", "IOS"},
                                                                   {"brand_id", promo::brandCode()}}));
    EXPECT_TRUE(logged("response code: 200", since));
}

TEST_F(PromoPopupTest, AChineseTitleIsDrawnWithTheSystemsFaceOrLeftOutAndThePopUpStillWorks) {
    // Without a face for Chinese the title is left out (no boxes), the Latin word of the text
    // stays, and OK still hands the link over; with the system's face both are drawn.
    struct OwnFacesAfter {
        // The font folders are static state shared with other tests. A destructor resets them on
        // every way out, including a failed assertion or the skip below, both of which return
        // early.
        ~OwnFacesAfter() { engine::LabelFaces::setSystemFontFolders({}); }
    } ownFacesAfter;
    for (const bool systemFonts : {false, true}) {
        SCOPED_TRACE(systemFonts ? "with the system's fonts" : "without a face for Chinese");
        engine::LabelFaces::setSystemFontFolders(systemFonts ? engine::LabelFaces::platformFontFolders()
                                                             : std::vector<std::filesystem::path>{});
        storePickedApp("快乐牙齿", "https://store.invalid/teeth", "刷牙 Brush");
        driver().promoShow();
        wait(0.7);
        ASSERT_NE(popup(), nullptr);
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 2u);
        // Measures the Latin word alone at the size the pop-up chose, so that the widths below can
        // be compared whatever that size is.
        const float brush = engine::Label::create("Brush", "default", shown[1]->fontSize())->textSize().width;
        // Whether a Chinese face is installed depends on the machine, so its absence skips the
        // rest of the test instead of failing it.
        if (systemFonts && shown[0]->textSize().width == 0.f) GTEST_SKIP() << "no Noto CJK or Droid Sans Fallback";
        if (systemFonts) {
            // Four full-width characters should take about four font sizes, so more than two
            // proves that they are drawn. For the text, two such characters and a space must add
            // more than one font size to the Latin word.
            EXPECT_GT(shown[0]->textSize().width, 2 * shown[0]->fontSize());
            EXPECT_GT(shown[1]->textSize().width, brush + shown[1]->fontSize());
        } else {
            // The label itself is still there, as the count of two above shows; it just draws
            // nothing.
            EXPECT_EQ(shown[0]->textSize().width, 0.f);
            EXPECT_FLOAT_EQ(shown[1]->textSize().width, brush);
        }
        tap("@image:cp_ok_button.png");
        EXPECT_EQ(popup(), nullptr);
        const auto bridge = eventsOf(engine::TraceEvent::Kind::Bridge);
        ASSERT_FALSE(bridge.empty());
        EXPECT_EQ(*bridge.back().params, (engine::ParamMap{{"appURL", "https://store.invalid/teeth"}}));
    }
}

TEST_F(PromoPopupTest, EachPopUpThatShowsDrawsTheNextAppAndFetchesItsPicture) {
    server.route("/one.png", {.body = text(picture(30, 30))});
    server.route("/two.png", {.body = text(picture(30, 30))});
    // The four lists run in parallel, with a dollar sign between apps: the n-th name, link, text
    // and picture belong together, so each list needs the same number of entries.
    settings().setString(keys::appNames, "First App$Second App");
    settings().setString(keys::appUrls, "u1$u2");
    settings().setString(keys::appPromos, "p1$p2");
    settings().setString(keys::appImageUrls, server.url("/one.png") + "$" + server.url("/two.png"));
    storePickedApp("Shown App", "https://store.invalid/shown", "shown");
    // The first round shows the stored app; the second shows whichever app the first round drew,
    // and so also proves that a drawn app can be shown.
    for (int shown = 0; shown < 2; ++shown) {
        const auto since = mark();
        driver().promoShow();
        ASSERT_NE(popup(), nullptr);
        // Counts writes of the shown app's name. The set-up's own write came before the mark and
        // is left out.
        int names = 0;
        for (const auto& e : driver().eventsSince(since))
            names += e.kind == engine::TraceEvent::Kind::Setting && e.name == keys::showName;
        EXPECT_EQ(names, 1) << "a new draw";
        ASSERT_EQ(requested(since).size(), 1u) << "a new picture download";
        // The next round needs the drawn app's picture on disk, because a pop-up without its
        // picture file does not show.
        driver().settleHttp();
        EXPECT_TRUE(std::filesystem::exists(stored(keys::showImageFile)));
        tap("@image:cp_notnow_button.png");
        wait(0.8);
        ASSERT_EQ(popup(), nullptr);
    }
}

TEST_F(PromoPopupTest, WhileThePopUpIsUpNoTouchOrBackKeyReachesTheScreenUnderIt) {
    wait(3.5);  // the title's buttons have dropped into place
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush");
    driver().promoShow();
    const auto since = mark();
    // Worked out on each call, since the panel moves between the checks; world coordinates match
    // those of the tapped points.
    const auto panelBox = [this] { return panel()->worldBoundingBox(); };
    // Rising, then settled: under the panel's blank part, and through the dimmed backdrop.
    for (double after : {0.3, 0.4}) {
        // The first wait falls inside the 0.6 s rise, the second ends after the panel has settled,
        // so touches are tried in both states.
        wait(after);
        for (const char* button :
             {"play-splash-ozm.png", "more-splash-ozm.png", "rateUs-splash-ozm.png", "privacy_policy_button.png"}) {
            tap(std::string("@image:") + button);
        }
    }
    // These two checks keep the test meaningful if the layout changes: one tapped button must lie
    // behind the panel and one outside it, behind the backdrop alone.
    EXPECT_TRUE(panelBox().containsPoint(point("@image:play-splash-ozm.png"))) << "Play lies under the panel";
    EXPECT_FALSE(panelBox().containsPoint(point("@image:privacy_policy_button.png"))) << "Privacy under the backdrop";
    // Gives a scene change started by a leaked tap time to happen before the checks look for one.
    wait(0.5);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_TRUE(scenes(since).empty());
    // The streamed front() is evaluated only when the expectation fails, that is when the list has
    // an entry, so it is not called on an empty list.
    EXPECT_TRUE(messages(since).empty()) << messages(since).front();
    EXPECT_TRUE(sounds(since).empty());

    // The back key is not now, once: a second one during the exit neither ends the app.
    driver().back();
    // Three frames put the second press well inside the exit, when the pop-up must still swallow
    // the key.
    frames(3);
    driver().back();
    frames(1);
    EXPECT_FALSE(driver().hasEnded());
    wait(0.7);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(driver().hasEnded());
    // Then the title has its buttons and its back key again.
    tap("@image:privacy_policy_button.png");
    // The mark dates from before the blocked taps, so a single message here also shows that none
    // of them was merely delayed.
    EXPECT_EQ(messages(since), std::vector<std::string>{"calPrivatePolicy"});
    driver().back();
    frames(1);
    EXPECT_TRUE(driver().hasEnded());
}

TEST_F(PromoPopupTest, OnceEitherButtonHasActedNeitherActsAgain) {
    server.route("/download.php", {.body = "ok"});
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush");
    driver().promoShow();
    wait(0.7);
    const auto since = mark();
    tap("@image:cp_notnow_button.png");
    // Lets the exit begin first, so that both taps below arrive while the buttons are still on
    // screen and moving.
    frames(2);
    tap("@image:cp_ok_button.png");  // during the exit
    tap("@image:cp_notnow_button.png");
    // A click report from a second action would be an HTTP request, so any such request is given
    // time to finish before the lists are checked.
    driver().settleHttp();
    wait(0.7);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(messages(since).empty()) << messages(since).front();
    EXPECT_TRUE(requested(since).empty()) << requested(since).front();
}

TEST_F(PromoPopupTest, AnAppOverTheBoundsStoredByAnEarlierVersionIsNotShown) {
    // The text goes straight into the settings, past the feed, so the limit has to be applied when
    // the pop-up is about to show.
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", std::string(200000, 'a'));
    const auto since = mark();
    driver().promoShow();
    frames(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(logged("not showing the app Tooth Friends: its promotion text is longer than 4096 bytes", since));
}

struct PictureFit {
    int width, height;
    // The smaller of 0.3 and 90 divided by the longer side. For 600 x 150 that is 0.15, drawn 90 x
    // 22.5; for 48 x 48 the quotient is 1.875, so 0.3 holds and the picture is drawn 14.4 square.
    float scale;  // as drawn on the panel
};
void PrintTo(const PictureFit& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PromoPictureFitTest : public PromoPopupTest, public ::testing::WithParamInterface<PictureFit> {};

TEST_P(PromoPictureFitTest, APictureIsDrawnAtItsScaleOrSmallerToFitItsWellKeepingItsAspect) {
    const auto& c = GetParam();
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush", c.width, c.height);
    driver().promoShow();
    wait(0.7);
    auto* picture = img("img7.png");
    ASSERT_NE(picture, nullptr);
    // Equal scales on both axes are what keeps the aspect.
    EXPECT_FLOAT_EQ(picture->scaleX(), c.scale);
    EXPECT_FLOAT_EQ(picture->scaleY(), c.scale);
    // Its well: 90 x 90 of the 600 x 420 panel around (0.1, 0.82).
    const auto size = panel()->contentSize();
    // A rectangle starts at its lower left corner, so half the well is taken off its middle: on a
    // 600 x 420 panel it runs from 15 to 105 across and from 299.4 to 389.4 up.
    const engine::Rect well({0.1f * size.width - 45.f, 0.82f * size.height - 45.f}, {90.f, 90.f});
    const auto box = picture->boundingBox();
    EXPECT_GE(box.origin.x, well.origin.x - kTolerance);
    EXPECT_GE(box.origin.y, well.origin.y - kTolerance);
    EXPECT_LE(box.origin.x + box.size.width, well.origin.x + well.size.width + kTolerance);
    EXPECT_LE(box.origin.y + box.size.height, well.origin.y + well.size.height + kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PromoPictureFitTest,
                         ::testing::Values(PictureFit{300, 300, 0.3f}, PictureFit{48, 48, 0.3f},
                                           PictureFit{200, 300, 0.3f}, PictureFit{512, 512, 90.f / 512},
                                           PictureFit{600, 150, 90.f / 600}, PictureFit{100, 400, 90.f / 400},
                                           PictureFit{4096, 4096, 90.f / 4096}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

struct TextFit {
    std::string name;
    std::string title, promo;
    bool titleCut, promoCut;     // ends with an ellipsis
    float titleSize, promoSize;  // 0: any size from the smallest readable one up
};
void PrintTo(const TextFit& c, std::ostream* os) { *os << c.name; }

std::string words(std::size_t bytes) {
    // Builds the same prose on every run and cuts it to the exact byte count, possibly inside a
    // word. The pieces are plain ASCII, so the cut cannot split a character.
    std::string out;
    for (int i = 0; out.size() < bytes; ++i)
        out += (i % 7 == 0 ? "Feed " : i % 3 == 0 ? "the kittens, " : "brush a pony ");
    out.resize(bytes);
    return out;
}

class PromoTextFitTest : public PromoPopupTest, public ::testing::WithParamInterface<TextFit> {};

TEST_P(PromoTextFitTest, ATextIsDrawnWithinItsBoxAtASmallerSizeDownToAReadableOneAndThenCut) {
    const auto& c = GetParam();
    storePickedApp(c.title, "https://store.invalid/x", c.promo);
    driver().promoShow();
    wait(0.7);
    const auto shown = labels();
    ASSERT_EQ(shown.size(), 2u);
    const auto size = panel()->contentSize();
    // The buttons' container shares the panel's coordinates, as the layout test's positions show,
    // so OK's upper edge can be compared directly with the labels.
    const float okTop =
        img("cp_ok_button.png")->boundingBox().origin.y + img("cp_ok_button.png")->boundingBox().size.height;
    struct Row {
        engine::Label* label;
        // A reference into the test's parameter, which outlives the row; do not bind it to a
        // temporary string.
        const std::string& text;
        bool cut;
        float fontSize, smallest, room;
    };
    // The title ends above the text's box; the text ends in its box, above the buttons.
    for (const auto& row : {Row{shown[0], c.title, c.titleCut, c.titleSize, 18.f, (0.91f - 0.63f) * size.height},
                            Row{shown[1], c.promo, c.promoCut, c.promoSize, 15.f, 0.2f * size.height}}) {
        const auto drawn = row.label->textSize();
        EXPECT_LE(drawn.width, row.label->contentSize().width + kTolerance) << row.text.substr(0, 40);
        EXPECT_LE(drawn.height, row.room + kTolerance) << row.text.substr(0, 40);
        // The position is the text's top edge, so taking off the drawn height gives its bottom
        // edge.
        EXPECT_GT(row.label->position().y - drawn.height, okTop) << row.text.substr(0, 40);
        EXPECT_GE(row.label->fontSize(), row.smallest);
        if (row.fontSize > 0) {
            EXPECT_EQ(row.label->fontSize(), row.fontSize) << row.text.substr(0, 40);
        }
        const std::string& shownText = row.label->text();
        if (row.cut) {
            // These three bytes are the ellipsis in UTF-8, which is why three are taken off below
            // to get the kept text.
            ASSERT_TRUE(shownText.ends_with("\xe2\x80\xa6")) << shownText;
            // Shrinking comes first: a text may be cut only once it has reached the smallest
            // readable size.
            EXPECT_EQ(row.label->fontSize(), row.smallest);
            const std::string head = shownText.substr(0, shownText.size() - 3);
            EXPECT_TRUE(row.text.starts_with(head)) << head;
            EXPECT_GT(head.size(), 40u) << "the box is filled";
        } else {
            EXPECT_EQ(shownText, row.text);
        }
    }
}

// The texts climb through the stages: full size, a smaller size, then the smallest with a cut. The
// long word has no spaces to wrap at, and 4096 bytes is the longest promotion text the pop-up
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Texts, PromoTextFitTest,
    ::testing::Values(TextFit{"short", "Tooth Friends", "Brush and smile", false, false, 25.f, 20.f},
                      TextFit{"three_lines", "Tooth Friends", words(100), false, false, 25.f, 20.f},
                      TextFit{"four_lines_smaller", "Tooth Friends", words(180), false, false, 25.f, 0.f},
                      TextFit{"longest_text", "Tooth Friends", words(4096), false, true, 25.f, 15.f},
                      TextFit{"one_long_word", "Tooth Friends", std::string(600, 'W'), false, true, 25.f, 15.f},
                      TextFit{"longest_name", words(256), "Brush", true, false, 18.f, 20.f},
                      TextFit{"non_ascii", "Cupcake Caf\xc3\xa9", words(4000) + "\xc3\xa9\xc3\xa9", false, true, 25.f,
                              15.f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PromoPopupTest, ThePanelsCardLiesUnderThePictureTheTitleAndTheTextAndStopsAboveTheButtons) {
    const auto file = director().assets().find("cp_popup_bg.png");
    ASSERT_TRUE(file.has_value());
    SDL_Surface* loaded = IMG_Load(file->c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted so that each pixel is four bytes in the order red, green, blue, alpha, whatever
    // format the file was loaded in.
    SDL_Surface* art = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // A point of the panel by its fractions (y from the bottom), as the pop-up places things.
    const auto colour = [art](float fx, float fy) {
        // The image's rows count from the top, hence the flip. A fraction of 0 up or 1 across
        // would land just outside the pixels, so the points passed in must stay inside the panel.
        const int x = static_cast<int>(fx * art->w), y = static_cast<int>((1.f - fy) * art->h);
        // Rows are stepped by the pitch, which may be larger than four bytes times the width.
        const auto* p = static_cast<const std::uint8_t*>(art->pixels) + y * art->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    const int white = 0xffffff, well = 0xf3ecff;
    // Three pixels on the 600 wide panel and about two on its height of 420, enough to sample
    // inside an edge and not on it.
    const float inset = 3.f / 600;
    struct Box {
        const char* what;
        float left, top, width, height;
        int fill;
    };
    // The boxes repeat the pop-up's layout by hand: the labels' corners and sizes, and the 90 x 90
    // well around (0.1, 0.82). If the layout moves, these must move with it, and so must the
    // artwork.
    for (const auto& b : {Box{"title", 0.22f, 0.91f, 0.6f, 0.3f, white}, Box{"text", 0.2f, 0.63f, 0.7f, 0.2f, white},
                          Box{"picture", 0.1f - 0.075f, 0.82f + 45.f / 420, 0.15f, 90.f / 420, well}}) {
        // Its corners and the middles of its edges (the picture's well has rounded corners).
        const float midX = b.left + 0.5f * b.width, midY = b.top - 0.5f * b.height;
        for (float fx : {b.left + inset, midX, b.left + b.width - inset}) {
            for (float fy : {b.top - inset, midY, b.top - b.height + inset}) {
                // Exact comparison of floats works here because the middle values are copied
                // unchanged into the lists being walked.
                const bool corner = fx != midX && fy != midY;
                if (corner && b.fill == well) continue;
                EXPECT_EQ(colour(fx, fy), b.fill) << b.what << " at " << fx << ", " << fy;
            }
        }
    }
    // The buttons' row is the cream of the panel.
    EXPECT_NE(colour(0.25f, 0.3f + inset), white);
    EXPECT_NE(colour(0.75f, 0.3f + inset), white);
    SDL_FreeSurface(art);
}

class TitlePromotionTest : public PromoPopupTest {
protected:
    // Leaves out the launch the fixture would do, because these tests must set up the feed and
    // their options before the game starts.
    void SetUp() override {}
};

TEST_F(TitlePromotionTest, InTheWindowTheTitleShowsThePickedAppOnceAndThePopUpAloneTakesTouchesAndBack) {
    server.route("/pic.png", {.body = text(picture(40, 40))});
    serveFeed(feedOf({{"Tooth Friends", "https://store.invalid/tooth", "Brush", server.url("/pic.png")}}));
    launchWithServer({.promoOverTitle = true});
    // The title asks for the feed at launch and then for the picture; both have to arrive before a
    // pop-up can show.
    driver().settleHttp();
    wait(3.5);  // the title's buttons have dropped into place
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(panel()->position().y, 0.5f * director().winSize().height);

    tap("@image:play-splash-ozm.png");  // under the pop-up: the title's buttons rest
    wait(0.2);
    EXPECT_EQ(scenes().back(), "Splash");
    driver().back();  // not now
    wait(0.8);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(driver().hasEnded());

    // Counts the feed requests over the whole run by their tag, so that the picture's download is
    // not included.
    const auto feeds = [this] {
        int n = 0;
        for (const auto& e : eventsOf(engine::TraceEvent::Kind::Http)) n += e.tag == "GET test1";
        return n;
    };
    tap("@image:play-splash-ozm.png");  // the title has its buttons back
    wait(1.5);
    EXPECT_EQ(scene(), "SelectionScreen");
    driver().back();
    // Long enough for the title to return and drop its buttons again, so a second pop-up or fetch
    // would have had its chance.
    wait(4);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_EQ(popup(), nullptr) << "shown once a launch";
    EXPECT_EQ(feeds(), 1) << "fetched once a launch";
    driver().back();
    frames(1);
    EXPECT_TRUE(driver().hasEnded()) << "the back key is the title's again";
}

TEST_F(TitlePromotionTest, WithoutTheWindowsPromotionTheTitleSendsNoRequest) {
    serveFeed(feedOf({{"Tooth Friends", "u", "p", server.url("/pic.png")}}));
    launchWithServer();
    // Waits past the time at which the title in the test above has its pop-up up, then checks the
    // requests from the very start of the run.
    wait(4);
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace game::test
