// The promotion feed client against a real feed server: what each feed stores and picks, the
// pictures it keeps or refuses, and the "$"-joined lists it splits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoApp.h"
#include "game/promo/PromoServer.h"
#include "game/promo/splitstring.h"
#include "tests/game/PromoTestSupport.h"

namespace game::test {
namespace {

namespace keys = promo::keys;

// The image is a bare path, because the test server's address is known only while a test runs.
// PromoFeedTest swaps each path for a full link before it serves the feed.
const FeedApp kTooth{"Tooth Friends", "https://store.invalid/tooth", "Brush!", "/tooth.png"};
const FeedApp kPaws{"Paws Vet", "https://store.invalid/paws", "Pets!", "/paws.png"};
const FeedApp kCake{"Cupcake Cafe", "https://store.invalid/cake", "Bake!", "/cake.png"};

// What the lists held before the fetch: a failed or empty feed leaves them so.
constexpr const char* kEarlierNames = "Earlier App";

// The defaults describe a healthy answer, so a case names just the fields that differ. An empty
// pickable also means that no picture may be requested, and an empty logLine skips the log check.
struct FeedCase {
    std::string name;
    std::string status = "200 OK";
    std::string headers;
    std::string body;
    std::string storedNames;         // cp_app_name after the fetch
    std::set<std::string> pickable;  // the names that may be picked; empty: nothing picked
    std::string logLine;             // a line the game logs
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name when a
// test fails, instead of the raw bytes of the struct.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class PromoFeedTest : public PromoFixture, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(PromoFeedTest, AFeedStoresItsListsAndPicksAnAppWithItsOwnLinkTextAndPicture) {
    const auto& c = GetParam();
    // A known value goes in before the fetch, so that a feed that leaves the lists alone can be
    // told from one that writes an empty list.
    settings().setString(keys::appNames, kEarlierNames);
    std::string body = c.body;
    // Picture links are the test server's.
    for (const auto& app : {kTooth, kPaws, kCake}) {
        // Every case's body is built before a server runs, so its links are patched here. The ">"
        // and "<" make the match a whole element value. The loop ends because a patched link has
        // the server's address after the ">", so the same search no longer finds it.
        for (auto at = body.find(">" + app.image + "<"); at != std::string::npos;
             at = body.find(">" + app.image + "<")) {
            // Starts one past the match to keep the ">", and replaces just the path, so the "<"
            // stays as well.
            body.replace(at + 1, app.image.size(), server.url(app.image));
        }
        // All three pictures are served in every case, since the test can't tell beforehand which
        // app will be picked.
        server.route(app.image, {.body = text(picture(40, 40))});
    }
    serveFeed(body, c.status, c.headers);
    fetch();

    EXPECT_EQ(stored(keys::appNames), c.storedNames);
    if (!c.logLine.empty()) {
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
    }
    const std::string picked = stored(keys::showName);
    // With nothing to pick, the run has to stop after the feed request. This holds for failed
    // feeds and also for the case that stores "Ab$C" but picks neither app.
    if (c.pickable.empty()) {
        EXPECT_EQ(picked, "");
        EXPECT_EQ(requested().size(), 1u);  // the feed alone
        return;
    }
    // The test accepts any of the allowed names because it doesn't control the draw. It must be an
    // ASSERT: byName.at() below throws on a name that isn't in the map.
    ASSERT_TRUE(c.pickable.count(picked)) << picked;
    // The picked app's four values belong together, and its picture is a file of its own.
    std::map<std::string, FeedApp> byName{{kTooth.name, kTooth}, {kPaws.name, kPaws}, {kCake.name, kCake}};
    // The expected values are looked up by the picked name, so a link, text or picture taken from
    // a different position in the lists than the name fails here.
    const FeedApp& app = byName.at(picked);
    EXPECT_EQ(stored(keys::showUrl), app.url);
    EXPECT_EQ(stored(keys::showPromo), app.promo);
    EXPECT_EQ(stored(keys::showImageUrl), server.url(app.image));
    const std::filesystem::path file = stored(keys::showImageFile);
    EXPECT_EQ(file.parent_path(), driver().dataDir());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// Takes the app by value, so kTooth itself stays unchanged. The lists are joined with "$", so a
// stored link with "$extra" would split in two: three names would face four links, and Paws Vet
// would line up with "extra".
std::string withDollar(FeedApp app) {
    app.url += "$extra";
    return feedOf({app, kPaws, kCake});
}

// Cases that keep kEarlierNames are those where no list may be written: no game element, broken
// XML, a body too large, an error status, a refused redirect. The large body is 1024 * 1024 + 1 =
// 1048577 bytes, one more than the limit in its log line. The four-character case counts the "$":
// "Ab$C" is stored, yet nothing is picked.
INSTANTIATE_TEST_SUITE_P(
    Feeds, PromoFeedTest,
    ::testing::Values(
        FeedCase{.name = "three apps",
                 .body = feedOf({kTooth, kPaws, kCake}),
                 .storedNames = "Tooth Friends$Paws Vet$Cupcake Cafe",
                 .pickable = {"Tooth Friends", "Paws Vet", "Cupcake Cafe"},
                 .logLine = "TotalApp    3"},
        FeedCase{.name = "one app", .body = feedOf({kPaws}), .storedNames = "Paws Vet", .pickable = {"Paws Vet"}},
        FeedCase{.name = "no game element",
                 .body = "<xml><apps count=\"0\"><note>none</note></apps></xml>",
                 .storedNames = kEarlierNames},
        FeedCase{.name = "names of four characters in all",
                 .body = feedOf({{"Ab", "u1", "p1", "/tooth.png"}, {"C", "u2", "p2", "/paws.png"}}),
                 .storedNames = "Ab$C"},
        FeedCase{.name = "a dollar inside a value leaves that app out",
                 .body = withDollar(kTooth),
                 .storedNames = "Paws Vet$Cupcake Cafe",
                 .pickable = {"Paws Vet", "Cupcake Cafe"},
                 .logLine = "leaving out the app Tooth Friends"},
        FeedCase{
            .name = "not XML", .body = "<xml><apps><game>", .storedNames = kEarlierNames, .logLine = "feed is not XML"},
        FeedCase{.name = "a body over one MiB",
                 .body = std::string(1024 * 1024 + 1, ' '),
                 .storedNames = kEarlierNames,
                 .logLine = "error buffer: response body larger than 1048576 bytes"},
        FeedCase{.name = "404",
                 .status = "404 Not Found",
                 .body = feedOf({kTooth}),
                 .storedNames = kEarlierNames,
                 .logLine = "response code: 404"},
        FeedCase{.name = "a redirect to a file",
                 .status = "302 Found",
                 .headers = "Location: file:///etc/hostname\r\n",
                 .storedNames = kEarlierNames,
                 .logLine = "response failed"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so "one app" becomes "one_app". Two cases whose names differ in punctuation
        // alone would collide.
        std::string n = info.param.name;
        // The cast matters because std::isalnum is undefined for a negative char value.
        for (auto& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// The tests without a parameter need a fixture of their own, as a class with WithParamInterface
// can't be used with TEST_F.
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
    // This call runs before fetch() and has its own mark, so the silence checked here isn't mixed
    // up with the traffic of the real download below.
    DetailForCrossPromotion::create()->callForInformation(screen());  // no download wanted
    EXPECT_TRUE(messages(before).empty());
    EXPECT_TRUE(requested(before).empty());

    const auto since = mark();
    // Read before fetch(), because the test checks the difference: one frame handles the feed and
    // a second one the picture it leads to.
    const auto frame = director().frameCount();
    fetch();
    EXPECT_EQ(director().frameCount() - frame, 2u) << "a frame for the feed, one for its picture";
    EXPECT_EQ(messages(since), std::vector<std::string>{"getInformationOfDevice"});
    EXPECT_FALSE(settings().getBool(keys::shouldDownloadXML));
    EXPECT_TRUE(logged("Called from native environment", since));
    const auto sent = requested(since);
    // Guards the front() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(sent.empty());
    // The same request is seen from both ends: the game's trace holds the full address, while the
    // server records the path alone.
    EXPECT_EQ(sent.front(), server.base() + promo::defaults::feedPath);
    EXPECT_EQ(server.requests().front(), promo::defaults::feedPath);
    // The desktop's host wrote the device values the click report reads.
    EXPECT_EQ(stored(keys::deviceName), "Linux desktop");
}

// Both apps share a name, so the name can't tell them apart and the first one's values have to win
// in every draw.
TEST_F(PromoFeedClientTest, AppsOfOneNameAlwaysGiveTheFirstOnesLinkAndASingleAppIsPickedEveryTime) {
    const FeedApp twin1{"Twin Apps", "https://store.invalid/first", "first", server.url("/first.png")};
    const FeedApp twin2{"Twin Apps", "https://store.invalid/second", "second", server.url("/second.png")};
    // Only the first twin's picture has a route. A draw that asked for the second one would show
    // up in the exact list of requests below.
    server.route("/first.png", {.body = text(picture(20, 20))});
    serveFeed(feedOf({twin1, twin2}));
    fetch();
    for (int draw = 0; draw < 6; ++draw) {
        const auto since = mark();
        DetailForCrossPromotion::create()->setNextItemtoShow();
        // The draw leads to a picture request, so the HTTP work has to finish before the trace is
        // compared. Each draw must fetch the picture anew, exactly once.
        driver().settleHttp();
        EXPECT_EQ(stored(keys::showUrl), twin1.url);
        EXPECT_EQ(stored(keys::showPromo), "first");
        EXPECT_EQ(requested(since), std::vector<std::string>{twin1.image});
    }
}

// A PNG whose third chunk claims two gigabytes that the file does not hold.
std::vector<std::uint8_t> pngRunningPastItsEnd() {
    auto bytes = picture(2, 2);
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // which makes 33. The cut therefore falls exactly where the next chunk begins.
    bytes.resize(33);  // the signature and the IHDR chunk
    // A big-endian length of 0x7ffffff0, which is 2147483632, followed by the chunk type "tEXt".
    // The int{} around the letters gives the whole list one type, which a range-for over a braced
    // list needs.
    for (int b : {0x7f, 0xff, 0xff, 0xf0, int{'t'}, int{'E'}, int{'X'}, int{'t'}})
        bytes.push_back(static_cast<std::uint8_t>(b));
    // Just 20 bytes follow the chunk header, so the file ends after 33 + 8 + 20 = 61 bytes, far
    // short of the length it claims.
    bytes.resize(bytes.size() + 20, 'x');
    return bytes;
}

// Two ways to fail are kept apart. When the body arrives but is refused, kept is false and a path
// is still stored, with no file there. When the request itself fails, failedRequest is true and
// the stored path is empty.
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
    // Stands for the picture of an app shown earlier. If the request fails, this path must be
    // cleared, or the new app would appear with the old picture.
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
    // The extension is .png for a JPEG body too, so the name comes from the game and not from the
    // link or the picture's type.
    EXPECT_TRUE(file.filename().string().starts_with("img") && file.extension() == ".png") << file;
    // A file already lay under each possible name, so for a refused picture this proves that the
    // old one was deleted, not merely that nothing was written.
    EXPECT_EQ(std::filesystem::exists(file), c.kept) << file;
    if (c.kept) {
        // The earlier file held the text "old", which doesn't load as a picture. Loading one 64
        // pixels wide shows that the download replaced it.
        SDL_Surface* s = IMG_Load(file.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 64);
        SDL_FreeSurface(s);
    }
    if (!c.logLine.empty()) {
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
    }
}

// The refused sizes sit one past their limits: 4097 pixels against 4096, where one side is enough
// even with a height of 2, and 8 * 1024 * 1024 + 1 = 8388609 bytes against 8388608. Only the last
// is a failed request, because the body is cut off before any picture is decoded.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PromoPictureTest,
    ::testing::Values(
        PictureCase{"png", picture(64, 48), true, ""}, PictureCase{"jpeg", picture(64, 48, true), true, ""},
        PictureCase{"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, false, "not a PNG or JPEG picture"},
        PictureCase{"png_running_past_its_end", pngRunningPastItsEnd(), false, "not a PNG or JPEG picture"},
        PictureCase{"wider_than_4096", picture(4097, 2), false,
                    "picture of 4097 x 2 pixels is larger than 4096 x 4096"},
        PictureCase{"over_8_MiB", std::vector<std::uint8_t>(8 * 1024 * 1024 + 1, 'x'), false,
                    "error buffer: response body larger than 8388608 bytes", true}),
    [](const auto& info) { return info.param.name; });

// Each value of an app has its bound: an app at it is stored, one a byte over it is left out.
struct BoundCase {
    std::string what;  // as the log line names it
    std::size_t bound;
    // A pointer to member lets one test body lengthen whichever of the four values the case is
    // about.
    std::string FeedApp::*value;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

class PromoFeedBoundTest : public PromoFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(PromoFeedBoundTest, AnAppOverABoundIsLeftOutWithALogLineAndOneAtItIsStored) {
    const auto& c = GetParam();
    server.route("/tooth.png", {.body = text(picture(40, 40))});
    server.route("/paws.png", {.body = text(picture(40, 40))});
    // Padded to the length wanted; a picture link keeps its path and grows a query.
    const auto padded = [&c](std::string value, std::size_t length) {
        // The "?" keeps the filler out of the path, so the server's route for the picture still
        // matches the longer link.
        if (c.value == &FeedApp::image) value += "?";
        // The value must be shorter than the length asked for, or the unsigned subtraction wraps
        // round. For the name case, "Tooth Friends" has 13 bytes and gets 243 more to reach 256.
        return value + std::string(length - value.size(), 'x');
    };
    FeedApp atBound{kTooth.name, kTooth.url, kTooth.promo, server.url("/tooth.png")};
    FeedApp overBound{kPaws.name, kPaws.url, kPaws.promo, server.url("/paws.png")};
    // The dot binds tighter than ".*", so this reads as atBound.*(c.value). Each app has just one
    // value changed, and the others stay far below their bounds.
    atBound.*c.value = padded(atBound.*c.value, c.bound);
    overBound.*c.value = padded(overBound.*c.value, c.bound + 1);
    serveFeed(feedOf({atBound, overBound}));
    fetch();

    const auto apps = promo::storedApps(settings());
    ASSERT_EQ(apps.size(), 1u);
    // Maps the FeedApp member under test to its counterpart in PromoApp. The last branch stands
    // for the picture link, so a fifth kind of value would need its own branch here.
    EXPECT_EQ(apps[0].*(c.value == &FeedApp::name    ? &promo::PromoApp::name
                        : c.value == &FeedApp::url   ? &promo::PromoApp::url
                        : c.value == &FeedApp::promo ? &promo::PromoApp::promo
                                                     : &promo::PromoApp::image),
              atBound.*c.value);
    // The log line shows a name cut to kMaxNameBytes. This matters in the name case, where the
    // name is 257 bytes long; in the others "Paws Vet" appears whole.
    const std::string overName = overBound.name.substr(0, promo::kMaxNameBytes);
    EXPECT_TRUE(logged("leaving out the app " + overName + ": its " + c.what + " is longer than " +
                       std::to_string(c.bound) + " bytes"));
    EXPECT_EQ(stored(keys::showUrl), atBound.url) << "the app at the bound is picked";
}

INSTANTIATE_TEST_SUITE_P(Bounds, PromoFeedBoundTest,
                         ::testing::Values(BoundCase{"name", 256, &FeedApp::name},
                                           BoundCase{"store link", 2048, &FeedApp::url},
                                           BoundCase{"picture link", 2048, &FeedApp::image},
                                           BoundCase{"promotion text", 4096, &FeedApp::promo}),
                         [](const auto& info) {
                             // Spaces aren't allowed in a test name, so "store link" becomes
                             // "store_link". The log check still uses the text with its space.
                             std::string n = info.param.what;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(PromoFeedClientTest, AFeedOfMoreThanAHundredAppsKeepsTheFirstHundred) {
    // All the apps share one picture link, so whichever app is drawn finds its picture on the
    // server.
    server.route("/pic.png", {.body = text(picture(20, 20))});
    std::vector<FeedApp> apps;
    std::string first100;
    // Two apps go past the limit, which shows that each app left out gets a log line of its own,
    // not just the first.
    for (int i = 1; i <= 102; ++i) {
        apps.push_back({"App number " + std::to_string(i), "u" + std::to_string(i), "p", server.url("/pic.png")});
        // Builds the expected list the way the game joins it, with "$" between names and none in
        // front of the first: "App number 1$App number 2" and so on up to 100.
        if (i <= 100) first100 += (i > 1 ? "$" : "") + apps.back().name;
    }
    serveFeed(feedOf(apps));
    fetch();
    EXPECT_EQ(stored(keys::appNames), first100);
    // The count logged is that of the apps kept, not the 102 in the feed.
    EXPECT_TRUE(logged("TotalApp    100"));
    EXPECT_TRUE(logged("leaving out the app App number 101: the feed holds more than 100 apps"));
    EXPECT_TRUE(logged("leaving out the app App number 102: the feed holds more than 100 apps"));
}

/// A PNG of this size whose left half is transparent and right half opaque red.
std::vector<std::uint8_t> halfTransparentPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FillRect writes the colour with its alpha and doesn't blend, so the left half really
    // ends up transparent.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // The width is w - w / 2 so that an odd size leaves no column out: for w = 5 the red part
    // starts at 2 and is 3 wide.
    SDL_Rect right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("promo-test-alpha-" + std::to_string(getpid()));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

/// The downloaded pictures ("img*.png") in the folder.
std::set<std::string> picturesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The same pattern as the names the game gives its downloads, so other files in the data
        // folder don't count.
        if (name.starts_with("img") && name.ends_with(".png")) names.insert(name);
    }
    return names;
}

struct StoredPictureCase {
    std::string name;
    std::vector<std::uint8_t> body;
    int width, height;             // as stored
    // Left empty for the half-transparent pictures, whose middle column lies right at the edge
    // between the two halves.
    std::vector<int> centre = {};  // its red, green and blue there, when checked
};
void PrintTo(const StoredPictureCase& c, std::ostream* os) { *os << c.name; }

class PromoStoredPictureTest : public PromoFixture, public ::testing::WithParamInterface<StoredPictureCase> {};

TEST_P(PromoStoredPictureTest, APictureIsStoredAsRgbNoLargerThanThePopUpShowsItUnderItsFullPath) {
    const auto& c = GetParam();
    server.route("/picture", {.body = text(c.body)});
    serveFeed(feedOf({{"Picture App", "https://store.invalid/p", "p", server.url("/picture")}}));
    fetch();
    const std::filesystem::path file = stored(keys::showImageFile);
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Byte 25 is the colour type: 8 bytes of signature, 8 of chunk length and type, 4 each for
    // width and height, then the bit depth at 24. A shorter file must stop the test before it is
    // indexed.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], 2) << "PNG colour type 2: RGB, no alpha";
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    if (!c.centre.empty()) {
        // The loaded format may vary, while RGBA32 puts the bytes in the order red, green, blue,
        // alpha on every platform, so p[0] to p[2] can be compared directly.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p =
            static_cast<const std::uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        // The tolerance of 6 leaves room for the small colour shifts of JPEG compression and
        // scaling.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.centre[i], 6) << "channel " << i;
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(s);
}

// The longer side is brought down to 300 and the other follows in proportion: 1200 x 600 becomes
// 300 x 150, and 200 x 301 becomes 199 x 300, since 200 * 300 / 301 is 199.3. The 64 x 48 picture
// isn't enlarged.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PromoStoredPictureTest,
    ::testing::Values(StoredPictureCase{"small_png_with_alpha", halfTransparentPicture(64, 48), 64, 48},
                      StoredPictureCase{"jpeg_of_4096_x_4096", picture(4096, 4096, true), 300, 300, {200, 60, 90}},
                      StoredPictureCase{"wide_png_with_alpha", halfTransparentPicture(1200, 600), 300, 150},
                      StoredPictureCase{"tall_png_of_301", picture(200, 301), 199, 300, {200, 60, 90}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PromoFeedClientTest, TransparentPartsOfAPictureAreStoredOnWhite) {
    server.route("/picture", {.body = text(halfTransparentPicture(1200, 600))});
    serveFeed(feedOf({{"Picture App", "https://store.invalid/p", "p", server.url("/picture")}}));
    fetch();
    SDL_Surface* loaded = IMG_Load(stored(keys::showImageFile).c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a new surface, so the loaded one can go at once. The other must live
    // until the last pixel() call, which reads its memory.
    SDL_FreeSurface(loaded);
    const auto pixel = [s](int x, int y) {
        // Rows are stepped by pitch and not by width * 4, because SDL may pad each row.
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The picture is stored as 300 x 150, so its halves meet at x = 150. The points at 10 and 290
    // lie far from there, where scaling can't have mixed the two colours.
    EXPECT_EQ(pixel(10, 75), (std::vector<int>{255, 255, 255})) << "transparent: white";
    EXPECT_EQ(pixel(290, 75), (std::vector<int>{255, 0, 0})) << "opaque red stays red";
    SDL_FreeSurface(s);
}

TEST_F(PromoFeedClientTest, OnlyThePictureTheStoreNamesStaysInTheFolderWhateverTheDraws) {
    server.route("/one.png", {.body = text(picture(30, 30))});
    server.route("/two.png", {.body = text(picture(30, 30))});
    // Earlier downloads and other files of the folder.
    for (const char* name : {"img3.png", "img55.png", "img100.png"}) std::ofstream(driver().dataDir() / name) << "old";
    // A file that isn't a download must outlive the clean-up of old pictures.
    std::ofstream(driver().dataDir() / "notes.txt") << "kept";
    serveFeed(feedOf(
        {{"First App", "u1", "p1", server.url("/one.png")}, {"Second App", "u2", "p2", server.url("/two.png")}}));
    fetch();
    for (int draw = 0; draw < 8; ++draw) {
        const std::filesystem::path file = stored(keys::showImageFile);
        // The check comes before the draw, so the first round tests what fetch() left behind and
        // each later round tests the draw before it. Comparing whole sets catches both a leftover
        // picture and a missing one.
        EXPECT_EQ(picturesIn(driver().dataDir()), std::set<std::string>{file.filename().string()}) << "draw " << draw;
        DetailForCrossPromotion::create()->setNextItemtoShow();
        driver().settleHttp();
    }
    EXPECT_TRUE(std::filesystem::exists(driver().dataDir() / "notes.txt"));
}

class PromoRelativeFolderTest : public PromoFixture {
protected:
    // Keeps the fixture's own set-up from running, because the test has to launch the game itself
    // with a relative data folder.
    void SetUp() override {}
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("promo-relative-" + std::to_string(getpid()));
};

TEST_F(PromoRelativeFolderTest, ThePictureIsStoredUnderItsFullPathWhenTheDataFolderIsGivenRelative) {
    std::filesystem::create_directories(folder_);
    const auto relative = std::filesystem::relative(folder_, std::filesystem::current_path());
    // If the path were absolute here, the test would pass without trying the relative case at all.
    ASSERT_TRUE(relative.is_relative());
    launchWithServer({.dataDir = relative});
    server.route("/pic.png", {.body = text(picture(40, 40))});
    serveFeed(feedOf({{kTooth.name, kTooth.url, kTooth.promo, server.url("/pic.png")}}));
    fetch();
    const std::filesystem::path file = stored(keys::showImageFile);
    EXPECT_TRUE(file.is_absolute()) << file;
    // The relative path may climb through "..", so the stored path has to be full and free of such
    // steps to equal the normalised folder.
    EXPECT_EQ(file.parent_path(), folder_.lexically_normal());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    driver().promoShow();
    frames(1);
    // Looks the picture up by file name among what is on screen, which shows that the stored path
    // can really be loaded and not just that it looks right.
    EXPECT_NE(img(file.filename().string()), nullptr) << "the pop-up shows it";
}

struct SplitCase {
    std::string text;
    std::vector<std::string> pieces;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

// A text with n dollars gives n + 1 pieces. Empty ones count because the lists are matched by
// position: if "a$$b" lost its middle piece, "b" would move from index 2 to index 1 and belong to
// the wrong app.
TEST_P(SplitStringTest, DollarJoinedTextsSplitIntoEveryPieceIncludingEmptyOnes) {
    EXPECT_EQ(splitstring::androidSpliteString(GetParam().text), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitStringTest,
                         ::testing::Values(SplitCase{"a$b$c", {"a", "b", "c"}}, SplitCase{"a$b$", {"a", "b", ""}},
                                           SplitCase{"", {""}}, SplitCase{"$", {"", ""}}, SplitCase{"one", {"one"}},
                                           SplitCase{"a$$b", {"a", "", "b"}}));

// Unlike the "$" split, the static comma split drops empty pieces both in the middle and at the
// end. With 1 as the second argument, split() keeps them, so "a,,b,c" gives four pieces.
TEST(SplitStringCommaTest, CommaPiecesDropEmptyOnesUnlessTheModeIsOne) {
    EXPECT_EQ(splitstring::SpliteString("a,,b,"), (std::vector<std::string>{"a", "b"}));
    splitstring keepEmpty("a,,b,c");
    EXPECT_EQ(keepEmpty.split(',', 1), (std::vector<std::string>{"a", "", "b", "c"}));
}

}  // namespace
}  // namespace game::test
