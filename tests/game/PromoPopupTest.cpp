// The promotion pop-up as a player and the host layer see it: its layout on the panel, when it
// shows at all, its entry and exit, OK (the store link to the host, the click report to a real
// server), the next draw it starts, and the title screen's pop-up in the window.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/scene/Label.h"
#include "game/promo/PromoServer.h"
#include "game/promo/ShowCrossPromo.h"
#include "tests/game/PromoTestSupport.h"

namespace game::test {
namespace {

namespace keys = promo::keys;
using engine::Vec2;

// Half a unit absorbs float rounding in positions that are computed as fractions of a size.
constexpr float kTolerance = 0.5f;

class PromoPopupTest : public PromoFixture {
protected:
    /// The pop-up over the running screen, if one is there.
    ShowCrossPromo* popup() {
        // Looks only at the scene's direct children and returns the first match. Call it afresh
        // after each step: the pop-up is removed on exit, so a kept pointer would dangle.
        for (const auto& child : director().runningScene()->children())
            if (auto* p = dynamic_cast<ShowCrossPromo*>(child.get())) return p;
        return nullptr;
    }
    engine::Node* panel() { return img("cp_popup_bg.png"); }
    // Returns the panel's direct labels in child order, which the layout test relies on: the name
    // comes first, the text second. The panel must be there, as it is dereferenced unchecked.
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
    // The entry takes about 0.67 s, so after 0.7 s the panel is at rest and its position can be
    // compared.
    wait(0.7);
    ASSERT_NE(popup(), nullptr);
    const auto win = director().winSize();
    auto* p = panel();
    expectNear(p->position(), {0.5f * win.width, 0.5f * win.height}, "panel settled in the middle");
    // Children are placed in the panel's own unscaled coordinates, so their fractions apply to the
    // content size. The bounding box includes the panel's scale.
    const auto size = p->contentSize();
    const auto box = p->boundingBox().size;
    const auto at = [&size](float fx, float fy) { return Vec2{fx * size.width, fy * size.height}; };

    auto* picture = img("img7.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parent(), p);
    expectNear(picture->position(), at(0.1f, 0.82f), "picture");
    EXPECT_FLOAT_EQ(picture->scale(), 0.3f);

    const auto shown = labels();
    // The rows below index both labels, so a wrong count has to stop the test.
    ASSERT_EQ(shown.size(), 2u);
    struct Row {
        engine::Label* label;
        std::string text;
        Vec2 position;
        engine::Size box;
        engine::Color colour;
    };
    // Dividing the box by the scale brings it back to the panel's own units. With a width of 500
    // and a scale of 1.2 the box is 600 wide, and 0.6 * 600 / 1.2 = 300, which is 0.6 of 500.
    for (const auto& row : {Row{shown[0], "Tooth Friends", at(0.22f, 0.91f),
                                {0.6f * box.width / p->scaleX(), 0.3f * box.height / p->scaleY()}, {1, 0, 0, 1}},
                            Row{shown[1], "Brush and smile", at(0.2f, 0.63f),
                                {0.7f * box.width / p->scaleX(), 0.2f * box.height / p->scaleY()}, {0, 0, 0, 1}}}) {
        EXPECT_EQ(row.label->text(), row.text);
        expectNear(row.label->position(), row.position, row.text.c_str());
        // The anchor is the top left corner, so the text runs right and down from its position,
        // whatever its length.
        EXPECT_EQ(row.label->anchorPoint(), (Vec2{0.f, 1.f}));
        EXPECT_NEAR(row.label->contentSize().width, row.box.width, kTolerance) << row.text;
        EXPECT_NEAR(row.label->contentSize().height, row.box.height, kTolerance) << row.text;
        EXPECT_EQ(row.label->color().r, row.colour.r) << row.text;
        EXPECT_EQ(row.label->color().g, row.colour.g) << row.text;
    }

    auto* ok = img("cp_ok_button.png");
    auto* notNow = img("cp_notnow_button.png");
    ASSERT_TRUE(ok && notNow);
    expectNear(ok->position(), at(0.25f, 0.2f), "OK");
    expectNear(notNow->position(), at(0.75f, 0.2f), "not now");
    // One node lies between the button and the panel. Its highest possible z-order keeps the
    // buttons above everything else on the panel.
    EXPECT_EQ(ok->parent()->parent(), p);
    EXPECT_EQ(ok->parent()->localZOrder(), INT_MAX);
    // The backdrop dims the whole window.
    const auto backdrop = img("cp_transparent_bg.png")->boundingBox();
    EXPECT_NEAR(backdrop.size.width, win.width, kTolerance);
    EXPECT_NEAR(backdrop.size.height, win.height, kTolerance);
}

// `pictureFile` false deletes the file but leaves its path in the settings, so the pop-up is given
// a path that leads nowhere.
struct ShowCase {
    std::string name;
    bool pictureFile;
    bool shows;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << '"' << c.name << '"' << (c.pictureFile ? "" : " without a picture"); }

// Derives from the pop-up fixture to reuse its lookups, and adds only the parameter.
class PromoPopupShowTest : public PromoPopupTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PromoPopupShowTest, APopUpShowsOnlyANameOfFourCharactersOrMoreWithItsPicture) {
    const auto& c = GetParam();
    storePickedApp(c.name, "https://store.invalid/x", "text");
    // A list of one app gives the next draw something to request. Without it, a pop-up that shows
    // would be as silent as one that does not.
    settings().setString(keys::appNames, "Next App");
    settings().setString(keys::appImageUrls, server.url("/next.png"));
    if (!c.pictureFile) std::filesystem::remove(stored(keys::showImageFile));
    // Marked before the show, because the next draw starts together with the pop-up.
    const auto since = mark();
    driver().promoShow();
    frames(1);
    EXPECT_EQ(popup() != nullptr, c.shows);
    // Only a pop-up that shows starts the next draw.
    EXPECT_EQ(!requested(since).empty(), c.shows);
}

// "Abcd" and "Abc" are the two sides of the four-character limit. Cutting names to five characters
// turns "Tooth Friends" into "Tooth", which removes the space that GoogleTest would refuse in a
// test name.
INSTANTIATE_TEST_SUITE_P(Names, PromoPopupShowTest,
                         ::testing::Values(ShowCase{"Abcd", true, true}, ShowCase{"Abc", true, false},
                                           ShowCase{"Tooth Friends", false, false}),
                         [](const auto& info) { return info.param.name.substr(0, 5) + (info.param.pictureFile ? "" : "_no_picture"); });

TEST_F(PromoPopupTest, ThePanelRisesOvershootsAndSettlesThenNotNowDipsAndFliesOutAndGoes) {
    storePickedApp("Tooth Friends", "https://store.invalid/tooth", "Brush");
    driver().promoShow();
    const auto h = director().winSize().height;
    const float panelHeight = panel()->boundingBox().size.height;
    // Read before any frame has run, so this is the starting point. For a panel anchored at its
    // centre, -0.6 of its height leaves the top edge a tenth of that height below the window.
    EXPECT_NEAR(panel()->position().y, -0.6f * panelHeight, kTolerance) << "below the window";
    frames(36);  // 0.6 s
    EXPECT_NEAR(panel()->position().y, 0.52f * h, kTolerance);
    // 0.07 s is 4.2 frames at 60 a second, so five frames are needed to get past the end of the
    // move.
    frames(5);  // 0.07 s more
    EXPECT_NEAR(panel()->position().y, 0.5f * h, kTolerance);

    tap("@image:cp_notnow_button.png");  // the press lands on the second frame of the tap
    frames(4);
    // The wider tolerance allows for a frame that falls slightly beside the lowest point of the
    // dip.
    EXPECT_NEAR(panel()->position().y, 0.48f * h, 2.f);
    wait(0.5);
    // The two waits bracket the exit: after 0.5 s the panel is near the top but still exists, and
    // 0.15 s later the pop-up has left the scene.
    ASSERT_NE(popup(), nullptr) << "still flying";
    EXPECT_GT(panel()->position().y, 0.9f * h);
    wait(0.15);
    EXPECT_EQ(popup(), nullptr);
}

/// The query values of a request target, percent-decoded.
std::map<std::string, std::string> queryOf(const std::string& target) {
    // Turns "%2B" into "+" and a bare "+" into a space. A "%" with fewer than two characters
    // behind it is copied as it stands, while two characters that do not start with a hex digit
    // make `stoi` throw.
    const auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> values;
    // Without a "?", `find` gives `npos`, and adding 1 wraps to 0, so the whole target is read as
    // the query.
    std::string query = target.substr(target.find('?') + 1);
    // For "a=1&b=2" the pairs start at 0 and 4. The last end is the size, 7, so the next start is
    // 8 and the loop stops. An empty query passes once and gives one empty key.
    for (std::size_t start = 0; start <= query.size();) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto eq = pair.find('=');
        // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. A
        // separator sent unencoded would cut the value short or add a key. Of two equal keys the
        // last one wins.
        values[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return values;
}

TEST_F(PromoPopupTest, OkHandsTheStoreLinkToTheHostAndTheClickReportReachesTheServerIntact) {
    server.route("/download.php", {.body = "ok"});
    storePickedApp("Paws & Claws = Café", "https://store.invalid/paws?ref=promo&x=1", "Pets");
    // The values carry spaces, "&", "=" and "+", the characters that break a query when left
    // unencoded. The map orders its keys by pointer, which does no harm as it is only iterated.
    const std::map<const char*, std::string> device{{keys::uuid, "id with spaces"}, {keys::deviceName, "Tab & Co"},
                                                    {keys::versionName, "v=2"}, {keys::currentDate, "2026-12-25 08:00"},
                                                    {keys::packageName, "a.b+c"}};
    for (const auto& [key, value] : device) settings().setString(key, value);
    driver().promoShow();
    wait(0.7);
    const auto since = mark();
    tap("@image:cp_ok_button.png");
    EXPECT_EQ(popup(), nullptr) << "OK removes the pop-up at once";
    // This covers all host messages since launch, so the last one is the one caused by the tap.
    const auto bridge = eventsOf(engine::TraceEvent::Kind::Bridge);
    ASSERT_FALSE(bridge.empty());
    EXPECT_EQ(bridge.back().name, "openCrossPromoteApp");
    ASSERT_TRUE(bridge.back().params.has_value());
    // The host gets the link as stored, with its own "?" and "&" untouched. Only the report to the
    // server is percent-encoded.
    EXPECT_EQ(*bridge.back().params, (engine::ParamMap{{"appURL", "https://store.invalid/paws?ref=promo&x=1"}}));

    // The report is still under way when the tap returns, so the server's list is complete only
    // after this.
    driver().settleHttp();
    std::string report;
    for (const auto& target : server.requests())
        if (target.starts_with("/download.php?")) report = target;
    ASSERT_FALSE(report.empty());
    // Comparing whole maps also catches an extra or missing key, which is how a badly encoded
    // value would show.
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

TEST_F(PromoPopupTest, EachPopUpThatShowsDrawsTheNextAppAndFetchesItsPicture) {
    server.route("/one.png", {.body = text(picture(30, 30))});
    server.route("/two.png", {.body = text(picture(30, 30))});
    // The four lists are parallel: the first piece of each belongs to "First App", the second to
    // "Second App". "Shown App" is in none of them, so it can appear only in the first pass; the
    // second shows what the first one drew.
    settings().setString(keys::appNames, "First App$Second App");
    settings().setString(keys::appUrls, "u1$u2");
    settings().setString(keys::appPromos, "p1$p2");
    settings().setString(keys::appImageUrls, server.url("/one.png") + "$" + server.url("/two.png"));
    storePickedApp("Shown App", "https://store.invalid/shown", "shown");
    for (int shown = 0; shown < 2; ++shown) {
        const auto since = mark();
        driver().promoShow();
        ASSERT_NE(popup(), nullptr);
        int names = 0;
        // Counts writes of the picked name. The mark comes after `storePickedApp`, so its own
        // write is not among them.
        for (const auto& e : driver().eventsSince(since)) names += e.kind == engine::TraceEvent::Kind::Setting && e.name == keys::showName;
        EXPECT_EQ(names, 1) << "a new draw";
        ASSERT_EQ(requested(since).size(), 1u) << "a new picture download";
        // The next pass needs this picture on disk, since a pop-up without its file does not show.
        driver().settleHttp();
        EXPECT_TRUE(std::filesystem::exists(stored(keys::showImageFile)));
        tap("@image:cp_notnow_button.png");
        // The old pop-up has to be gone before the next pass, or `popup()` would find it and hide
        // a failure to show the new one.
        wait(0.8);
        ASSERT_EQ(popup(), nullptr);
    }
}

class TitlePromotionTest : public PromoPopupTest {
protected:
    // Holds back the launch of the base fixture, so that each test can set up the server and
    // choose its options first. Each test must therefore call `launchWithServer` itself.
    void SetUp() override {}
};

TEST_F(TitlePromotionTest, InTheWindowTheTitleShowsThePickedAppOnceAndThePopUpAloneTakesTouchesAndBack) {
    server.route("/pic.png", {.body = text(picture(40, 40))});
    // Feed and picture must be in place before the launch, because the title fetches them without
    // being asked.
    serveFeed(feedOf({{"Tooth Friends", "https://store.invalid/tooth", "Brush", server.url("/pic.png")}}));
    launchWithServer({.promoOverTitle = true});
    driver().settleHttp();
    wait(3.5);  // the title's buttons have dropped into place
    ASSERT_NE(popup(), nullptr);
    // An exact comparison works here because the panel has finished its entry and rests on its
    // final value.
    EXPECT_EQ(panel()->position().y, 0.5f * director().winSize().height);

    tap("@image:play-splash-ozm.png");  // under the pop-up: the title's buttons rest
    wait(0.2);
    EXPECT_EQ(scenes().back(), "Splash");
    // The back key goes to the pop-up first and closes it like "not now", so the app must still be
    // running afterwards.
    driver().back();  // not now
    wait(0.8);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(driver().hasEnded());

    const auto feeds = [this] {
        int n = 0;
        // Counts by tag over the whole launch, which leaves out the request for the picture.
        for (const auto& e : eventsOf(engine::TraceEvent::Kind::Http)) n += e.tag == "GET test1";
        return n;
    };
    tap("@image:play-splash-ozm.png");  // the title has its buttons back
    // Outlasts the one-second transition to the selection screen.
    wait(1.5);
    EXPECT_EQ(scene(), "SelectionScreen");
    driver().back();
    // Long enough for the title to come back and run its entry again, so a second pop-up would
    // have had time to appear.
    wait(4);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_EQ(popup(), nullptr) << "shown once a launch";
    EXPECT_EQ(feeds(), 1) << "fetched once a launch";
    driver().back();
    frames(1);
    EXPECT_TRUE(driver().hasEnded()) << "the back key is the title's again";
}

TEST_F(TitlePromotionTest, WithoutTheWindowsPromotionTheTitleSendsNoRequest) {
    // The feed is served although nobody should ask for it, so the silence comes from the game and
    // not from a server without an answer.
    serveFeed(feedOf({{"Tooth Friends", "u", "p", server.url("/pic.png")}}));
    launchWithServer();
    // Longer than the 3.5 s after which the pop-up is up in the test above. The request check
    // covers everything since launch.
    wait(4);
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace game::test
