// The promotion feed client against a real feed server: what each feed stores and picks, the
// pictures it keeps or refuses, and the "$"-joined lists it splits.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoServer.h"
#include "game/promo/splitstring.h"
#include "tests/game/PromoTestSupport.h"

namespace game::test {
namespace {

namespace keys = promo::keys;

const FeedApp kTooth{"Tooth Friends", "https://store.invalid/tooth", "Brush!", "/tooth.png"};
const FeedApp kPaws{"Paws Vet", "https://store.invalid/paws", "Pets!", "/paws.png"};
const FeedApp kCake{"Cupcake Cafe", "https://store.invalid/cake", "Bake!", "/cake.png"};

// What the lists held before the fetch: a failed or empty feed leaves them so.
constexpr const char* kEarlierNames = "Earlier App";

struct FeedCase {
    std::string name;
    std::string status = "200 OK";
    std::string headers;
    std::string body;
    std::string storedNames;          // cp_app_name after the fetch
    std::set<std::string> pickable;   // the names that may be picked; empty: nothing picked
    std::string logLine;              // a line the game logs
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class PromoFeedTest : public PromoFixture, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(PromoFeedTest, AFeedStoresItsListsAndPicksAnAppWithItsOwnLinkTextAndPicture) {
    const auto& c = GetParam();
    settings().setString(keys::appNames, kEarlierNames);
    std::string body = c.body;
    // Picture links are the test server's.
    for (const auto& app : {kTooth, kPaws, kCake}) {
        for (auto at = body.find(">" + app.image + "<"); at != std::string::npos; at = body.find(">" + app.image + "<")) {
            body.replace(at + 1, app.image.size(), server.url(app.image));
        }
        server.route(app.image, {.body = text(picture(40, 40))});
    }
    serveFeed(body, c.status, c.headers);
    fetch();

    EXPECT_EQ(stored(keys::appNames), c.storedNames);
    if (!c.logLine.empty()) {
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
    }
    const std::string picked = stored(keys::showName);
    if (c.pickable.empty()) {
        EXPECT_EQ(picked, "");
        EXPECT_EQ(requested().size(), 1u);  // the feed alone
        return;
    }
    ASSERT_TRUE(c.pickable.count(picked)) << picked;
    // The picked app's four values belong together, and its picture is a file of its own.
    std::map<std::string, FeedApp> byName{{kTooth.name, kTooth}, {kPaws.name, kPaws}, {kCake.name, kCake}};
    const FeedApp& app = byName.at(picked);
    EXPECT_EQ(stored(keys::showUrl), app.url);
    EXPECT_EQ(stored(keys::showPromo), app.promo);
    EXPECT_EQ(stored(keys::showImageUrl), server.url(app.image));
    const std::filesystem::path file = stored(keys::showImageFile);
    EXPECT_EQ(file.parent_path(), driver().dataDir());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

std::string withDollar(FeedApp app) {
    app.url += "$extra";
    return feedOf({app, kPaws, kCake});
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, PromoFeedTest,
    ::testing::Values(
        FeedCase{.name = "three apps", .body = feedOf({kTooth, kPaws, kCake}),
                 .storedNames = "Tooth Friends$Paws Vet$Cupcake Cafe",
                 .pickable = {"Tooth Friends", "Paws Vet", "Cupcake Cafe"}, .logLine = "TotalApp    3"},
        FeedCase{.name = "one app", .body = feedOf({kPaws}), .storedNames = "Paws Vet",
                 .pickable = {"Paws Vet"}},
        FeedCase{.name = "no game element", .body = "<xml><apps count=\"0\"><note>none</note></apps></xml>",
                 .storedNames = kEarlierNames},
        FeedCase{.name = "names of four characters in all",
                 .body = feedOf({{"Ab", "u1", "p1", "/tooth.png"}, {"C", "u2", "p2", "/paws.png"}}),
                 .storedNames = "Ab$C"},
        FeedCase{.name = "a dollar inside a value leaves that app out", .body = withDollar(kTooth),
                 .storedNames = "Paws Vet$Cupcake Cafe", .pickable = {"Paws Vet", "Cupcake Cafe"},
                 .logLine = "leaving out the app Tooth Friends"},
        FeedCase{.name = "not XML", .body = "<xml><apps><game>", .storedNames = kEarlierNames,
                 .logLine = "feed is not XML"},
        FeedCase{.name = "a body over one MiB", .body = std::string(1024 * 1024 + 1, ' '),
                 .storedNames = kEarlierNames, .logLine = "error buffer: response body larger than 1048576 bytes"},
        FeedCase{.name = "404", .status = "404 Not Found", .body = feedOf({kTooth}),
                 .storedNames = kEarlierNames, .logLine = "response code: 404"},
        FeedCase{.name = "a redirect to a file", .status = "302 Found",
                 .headers = "Location: file:///etc/hostname\r\n", .storedNames = kEarlierNames,
                 .logLine = "response failed"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

class PromoFeedClientTest : public PromoFixture {};

// The phone refuses cleartext HTTP: a game with no server set asks over https.
TEST_F(PromoFeedClientTest, WithNoServerSetTheFeedAndTheClickReportGoOverHttps) {
    settings().setString(keys::serverAddress, "");
    EXPECT_EQ(promo::feedAddress().rfind("https://", 0), 0u) << promo::feedAddress();
    EXPECT_EQ(promo::serverAddress(), "https://promo.invalid");
}

TEST_F(PromoFeedClientTest, TheHostIsAskedOnlyWhenADownloadIsWantedAndItsAnswerRequestsTheFeed) {
    serveFeed(feedOf({kTooth}));
    const auto before = mark();
    DetailForCrossPromotion::create()->callForInformation(screen());  // no download wanted
    EXPECT_TRUE(messages(before).empty());
    EXPECT_TRUE(requested(before).empty());

    const auto since = mark();
    const auto frame = director().frameCount();
    fetch();
    EXPECT_EQ(director().frameCount() - frame, 2u) << "a frame for the feed, one for its picture";
    EXPECT_EQ(messages(since), std::vector<std::string>{"getInformationOfDevice"});
    EXPECT_FALSE(settings().getBool(keys::shouldDownloadXML));
    EXPECT_TRUE(logged("Called from native environment", since));
    const auto sent = requested(since);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), server.base() + promo::defaults::feedPath);
    EXPECT_EQ(server.requests().front(), promo::defaults::feedPath);
    // The desktop's host wrote the device values the click report reads.
    EXPECT_EQ(stored(keys::deviceName), "Linux desktop");
}

TEST_F(PromoFeedClientTest, AppsOfOneNameAlwaysGiveTheFirstOnesLinkAndASingleAppIsPickedEveryTime) {
    const FeedApp twin1{"Twin Apps", "https://store.invalid/first", "first", server.url("/first.png")};
    const FeedApp twin2{"Twin Apps", "https://store.invalid/second", "second", server.url("/second.png")};
    server.route("/first.png", {.body = text(picture(20, 20))});
    serveFeed(feedOf({twin1, twin2}));
    fetch();
    for (int draw = 0; draw < 6; ++draw) {
        const auto since = mark();
        DetailForCrossPromotion::create()->setNextItemtoShow();
        driver().settleHttp();
        EXPECT_EQ(stored(keys::showUrl), twin1.url);
        EXPECT_EQ(stored(keys::showPromo), "first");
        EXPECT_EQ(requested(since), std::vector<std::string>{twin1.image});
    }
}

// A PNG whose third chunk claims two gigabytes that the file does not hold.
std::vector<std::uint8_t> pngRunningPastItsEnd() {
    auto bytes = picture(2, 2);
    bytes.resize(33);  // the signature and the IHDR chunk
    for (int b : {0x7f, 0xff, 0xff, 0xf0, int{'t'}, int{'E'}, int{'X'}, int{'t'}}) bytes.push_back(static_cast<std::uint8_t>(b));
    bytes.resize(bytes.size() + 20, 'x');
    return bytes;
}

struct PictureCase {
    std::string name;
    std::vector<std::uint8_t> body;
    bool kept;
    std::string logLine;
    bool failedRequest = false;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PromoPictureTest : public PromoFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PromoPictureTest, APictureIsKeptUnderTheGamesOwnNameOrNoFileStaysThere) {
    const auto& c = GetParam();
    // Earlier downloads under every name the game may draw: a refused picture must not leave
    // one of them to be shown under this app's name.
    for (int i = 1; i <= 100; ++i) std::ofstream(driver().dataDir() / ("img" + std::to_string(i) + ".png")) << "old";
    settings().setString(keys::showImageFile, (driver().dataDir() / "img7.png").string());
    server.route("/picture", {.body = text(c.body)});
    serveFeed(feedOf({{"Picture App", "https://store.invalid/p", "p", server.url("/picture")}}));
    fetch();

    const std::filesystem::path file = stored(keys::showImageFile);
    if (c.failedRequest) {
        // No path at all: the earlier app's picture is not this app's.
        EXPECT_EQ(file, "");
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        return;
    }
    // Stored whether or not the picture was kept: the pop-up then finds the file or not.
    EXPECT_EQ(file.parent_path(), driver().dataDir());
    EXPECT_TRUE(file.filename().string().starts_with("img") && file.extension() == ".png") << file;
    EXPECT_EQ(std::filesystem::exists(file), c.kept) << file;
    if (c.kept) {
        SDL_Surface* s = IMG_Load(file.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 64);
        SDL_FreeSurface(s);
    }
    if (!c.logLine.empty()) {
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PromoPictureTest,
    ::testing::Values(PictureCase{"png", picture(64, 48), true, ""},
                      PictureCase{"jpeg", picture(64, 48, true), true, ""},
                      PictureCase{"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, false,
                                  "not a PNG or JPEG picture"},
                      PictureCase{"png_running_past_its_end", pngRunningPastItsEnd(), false, "not a PNG or JPEG picture"},
                      PictureCase{"wider_than_4096", picture(4097, 2), false,
                                  "picture of 4097 x 2 pixels is larger than 4096 x 4096"},
                      PictureCase{"over_8_MiB", std::vector<std::uint8_t>(8 * 1024 * 1024 + 1, 'x'), false,
                                  "error buffer: response body larger than 8388608 bytes", true}),
    [](const auto& info) { return info.param.name; });

struct SplitCase {
    std::string text;
    std::vector<std::string> pieces;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, DollarJoinedTextsSplitIntoEveryPieceIncludingEmptyOnes) {
    EXPECT_EQ(splitstring::androidSpliteString(GetParam().text), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitStringTest,
                         ::testing::Values(SplitCase{"a$b$c", {"a", "b", "c"}}, SplitCase{"a$b$", {"a", "b", ""}},
                                           SplitCase{"", {""}}, SplitCase{"$", {"", ""}},
                                           SplitCase{"one", {"one"}}, SplitCase{"a$$b", {"a", "", "b"}}));

TEST(SplitStringCommaTest, CommaPiecesDropEmptyOnesUnlessTheModeIsOne) {
    EXPECT_EQ(splitstring::SpliteString("a,,b,"), (std::vector<std::string>{"a", "b"}));
    splitstring keepEmpty("a,,b,c");
    EXPECT_EQ(keepEmpty.split(',', 1), (std::vector<std::string>{"a", "", "b", "c"}));
}

}  // namespace
}  // namespace game::test
