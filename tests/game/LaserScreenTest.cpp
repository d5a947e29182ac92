// The kidney and lungs laser screens: the laser placed by its tip, the automatic cut that grows
// row by row with the screen's touch off, the three taps that open the body, the released tools
// that keep working while hidden, the tools' order on each screen, and both screens played to
// their next screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::Node;
using engine::Vec2;

constexpr engine::Size kWindow{720, 1280};

class LaserScreenTest : public GameFixture {
public:
    void begin(bool kidneyScreen, engine::Size size = kWindow) {
        kidney = kidneyScreen;
        window = size;
        prepare(size);
        start(kidney ? "LaserScreen" : "LaserScreenLungs", 1, size);
    }

    /// The screen's own image name: the lungs set carries "-Lungs".
    std::string art(const std::string& base) const { return base + (kidney ? ".png" : "-Lungs.png"); }
    Node* img(const std::string& name, int nth = 1) { return driver().findImage(name, nth); }
    int count(const std::string& name) {
        int n = 0;
        while (img(name, n + 1)) ++n;
        return n;
    }
    Node* newest(const std::string& name) { return img(name, count(name)); }
    static Node* childWithImage(Node* parent, const std::string& name) {
        for (const auto& c : parent->children())
            if (c->imageName() == name) return c.get();
        return nullptr;
    }
    /// Where a node's anchor stands in the window.
    static Vec2 anchor(Node* n) { return n->parent()->convertToWorldSpace(n->position()); }
    /// A spot where nothing answers but the screen layer itself.
    Vec2 empty() const { return {window.width * 0.92f, window.height * 0.95f}; }

    Node* chestRing() { return img(art("indication-ring")); }
    Node* cut() { return img(art("lazer-cut")); }
    Node* body() { return img(art("bpdy")); }
    Node* dirt() { return img(art("dirt-1")); }
    Node* beam() { return img(art("beam")); }
    Node* nextButton() { return img(art("forward")); }
    Node* tick(int buttonTag) { return find("@tag:" + std::to_string(buttonTag) + "/20"); }
    bool laserCutting() { return beam() && beam()->isVisible(); }

    void toolbox() {
        tap("@tag:99/99");
        wait(0.3);
    }
    /// Takes the tool of a button, finger kept down; returns how its contact point (the child
    /// with this image, or the tool itself) stands from the finger.
    Vec2 take(int buttonTag, const std::string& toolImage, const std::string& markerImage = "") {
        const Vec2 finger = point("@tag:" + std::to_string(buttonTag));
        down(finger);
        Node* tool = newest(toolImage);
        EXPECT_NE(tool, nullptr) << toolImage;
        if (!tool) return {};
        Node* marker = markerImage.empty() ? tool : childWithImage(tool, markerImage);
        EXPECT_NE(marker, nullptr) << markerImage;
        return marker ? anchor(marker) - finger : Vec2{};
    }

    // --- playing the screen, with points taken from the sprites as they stand --------------
    Vec2 takeLaser() { return take(111, art("lazer"), "black_container.png"); }
    void placeLaser() {
        const Vec2 tip = takeLaser();
        move(anchor(chestRing()) + Vec2{2.f, 2.f} - tip);
        up(empty());  // the screen no longer listens: this end is lost
    }
    void tapEmpty() { tap(empty()); }
    void openBody() {
        placeLaser();
        wait(3.8);
        for (int i = 0; i < 3; ++i) tapEmpty();
        wait(1.0);
    }
    void takeOutGerms() {
        Node* tray = img("gre.png");
        Node* slot = tray->children().front().get();
        const Vec2 tip = take(444, "teewzer.png", "black_container.png");
        for (int round = 0; round < 6; ++round) {
            Node* germ = nullptr;
            for (const auto& c : body()->children()) {
                if (c->imageName().find("germ_") != std::string::npos && c->isVisible()) {
                    germ = c.get();
                    break;
                }
            }
            ASSERT_NE(germ, nullptr) << "round " << round;
            const std::string picked = germ->imageName();
            move(anchor(germ) + Vec2{1.f, 1.f} - tip);
            wait(0.3);  // the tray slides in
            move(anchor(slot) + Vec2{1.f, 1.f} - tip);
            up(empty());  // lost: laying the germ down ends the drag
            wait(0.6);
            Node* onTray = tray->getChildByTag(98);
            laid.push_back({picked, onTray->isVisible() ? onTray->imageName() : "hidden"});
            down(empty());
        }
        move(empty() + Vec2{-4.f, 0.f});  // the move after the sixth germ finishes the tweezers
        up(empty());
        wait(0.6);
    }
    void wash() {
        const Vec2 nozzle =
            take(222, art("water-mechine"), kidney ? "black_container.png" : "black_container-Lungs.png");
        const Vec2 at = anchor(dirt()) + Vec2{6.f, 6.f} - nozzle;
        driver().rub(at, 260);
        up(at);
        wait(0.6);
    }
    /// Takes the dropper, finger kept down; returns how its glass tip (the image's left end, a
    /// quarter of its height up) stands from the finger.
    Vec2 takeDropper() {
        const Vec2 finger = point("@tag:333");
        take(333, art("droper"));
        const auto box = newest(art("droper"))->boundingBox();
        return Vec2{box.minX(), box.minY() + 0.26f * box.size.height} - finger;
    }
    Node* infection(int k) { return img(art("eye-droper-infections-2"), k); }
    Node* infectionRing(int k) { return body()->getChildByTag(std::array{688, 699, 610, 611}[k - 1]); }
    /// Brings the dropper's tip onto infection k: the dropper item then stands at it.
    void dropperOnto(int k, Vec2 tip) { move(anchor(infection(k)) + Vec2{2.f, 2.f} - tip); }
    /// Treats the four infections in turn, each with three drops and the tap that takes it away.
    /// With the tip on one infection only that one is reached: the others keep their look and
    /// their rings, and the dropper's task goes on until the fourth.
    void treatInfections() {
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("infection " + std::to_string(k));
            ASSERT_TRUE(infection(k)->isVisible());
            const Vec2 tip = takeDropper();
            for (int j = 1; j <= 4; ++j)  // the rings show the infections still to treat
                EXPECT_EQ(infectionRing(j)->isVisible(), j >= k) << "ring " << j;
            dropperOnto(k, tip);
            up(empty());  // lost: the dropper item stands at the infection
            for (int drop = 0; drop < 4; ++drop) {
                tap("@image:" + art("droper"));
                wait(0.2);
            }
            wait(0.4);
            EXPECT_FALSE(infection(k)->isVisible());
            for (int j = k + 1; j <= 4; ++j) {
                EXPECT_TRUE(infection(j)->isVisible()) << "infection " << j;
                EXPECT_EQ(infection(j)->opacity(), 255) << "infection " << j;
            }
            EXPECT_EQ(tick(333)->isVisible(), k == 4);
        }
    }
    void injectPimples() {
        const Vec2 needle = take(444, "injection_1-Lungs.png", "black_container-Lungs.png");
        for (int k = 1; k <= 2; ++k) {
            if (k == 2) down(empty());  // the thrown-off syringe comes back under the finger
            move(anchor(img("injection-pimple-1-Lungs.png", k)) + Vec2{1.f, 1.f} - needle);
            up(empty());
            frames(1);
            EXPECT_EQ(find("@tag:70")->imageName(), "gp2-sad-1.png");  // the patient winces
            wait(1.9);
        }
    }
    bool nextButtonRisen() { return nextButton()->isVisible() && nextButton()->position().y > 0; }

    bool kidney = true;
    engine::Size window = kWindow;
    /// Each germ the tweezers took (its image as it was picked) and what the tray then shows.
    std::vector<std::pair<std::string, std::string>> laid;
};

TEST_F(LaserScreenTest, TheLaserIsPlacedByItsTipNotByTheFinger) {
    for (bool kidneyScreen : {true, false}) {
        SCOPED_TRACE(kidneyScreen ? "kidney" : "lungs");
        begin(kidneyScreen);
        // Before the toolbox is open the patient does not answer.
        tap(anchor(chestRing()));
        EXPECT_EQ(count(art("lazer")), 0);
        toolbox();
        const Vec2 tip = takeLaser();
        EXPECT_TRUE(chestRing()->isVisible());

        // The finger right on the turning ring, the tip above it: nothing happens.
        const auto ringBox = chestRing()->worldBoundingBox();
        const Vec2 onRing{ringBox.midX(), ringBox.midY() + 0.2f * ringBox.size.height};
        move(onRing);
        ASSERT_TRUE(ringBox.containsPoint(onRing));
        wait(0.6);
        EXPECT_FALSE(laserCutting());
        EXPECT_TRUE(chestRing()->isVisible());

        // The tip on the ring, the finger well away from it: the laser starts cutting by itself.
        const Vec2 away = anchor(chestRing()) + Vec2{2.f, 2.f} - tip;
        EXPECT_FALSE(ringBox.containsPoint(away));
        move(away);
        wait(0.4);
        EXPECT_TRUE(laserCutting());
        EXPECT_FALSE(chestRing()->isVisible());
    }
}

TEST_F(LaserScreenTest, TapsDuringTheAutomaticCutAreNotDeliveredAndThreeTapsOpenTheBody) {
    for (bool kidneyScreen : {true, false}) {
        SCOPED_TRACE(kidneyScreen ? "kidney" : "lungs");
        begin(kidneyScreen);
        toolbox();
        placeLaser();
        const float restWidth = cut()->scaleX();
        for (double at : {0.5, 1.5, 3.0}) {  // the laser needs 3.7 s in all
            (void)at;
            tapEmpty();
            EXPECT_FLOAT_EQ(cut()->scaleX(), restWidth);
            wait(0.9);
        }
        wait(3.8 - 2.7 - 0.1);
        EXPECT_FLOAT_EQ(body()->scaleX(), 0.f);

        // Each later tap widens the cut to 1.8 times and back, never more; the third opens the body.
        tapEmpty();
        EXPECT_GT(cut()->scaleX(), restWidth);
        tapEmpty();
        EXPECT_LE(cut()->scaleX(), 1.8f * restWidth);
        wait(1.0);
        EXPECT_FLOAT_EQ(cut()->scaleX(), restWidth);
        EXPECT_FLOAT_EQ(body()->scaleX(), 0.f);
        tapEmpty();
        wait(kidneyScreen ? 0.5 : 0.2);
        EXPECT_FALSE(cut()->isVisible());
        wait(0.8);
        EXPECT_FLOAT_EQ(body()->scaleX(), 1.f);
        EXPECT_FALSE(img("lungs_hint.png")->isVisible());
    }
}

TEST_F(LaserScreenTest, TheCutGrowsFiveRowsAFrameUntilItsImageHeight) {
    for (bool kidneyScreen : {true, false}) {
        SCOPED_TRACE(kidneyScreen ? "kidney" : "lungs");
        begin(kidneyScreen);
        auto* cutSprite = static_cast<engine::Sprite*>(cut());
        const float fullHeight = cutSprite->contentSize().height;
        ASSERT_GT(fullHeight, 20.f);
        Node* hint = img("lungs_hint.png");
        const Vec2 hintAt = hint->position();
        toolbox();
        placeLaser();
        while (!cutSprite->isVisible()) frames(1);

        std::vector<float> heights{cutSprite->contentSize().height};
        for (int i = 0; i < 400; ++i) {
            EXPECT_EQ(hint->position(), hintAt);  // the kidney's hint waits for the whole cut
            frames(1);
            const float now = cutSprite->contentSize().height;
            if (now == heights.back()) break;
            heights.push_back(now);
        }
        EXPECT_FLOAT_EQ(heights.front(), 5.f);
        for (std::size_t i = 1; i < heights.size(); ++i) ASSERT_FLOAT_EQ(heights[i] - heights[i - 1], 5.f) << i;
        EXPECT_GE(heights.back(), fullHeight);
        EXPECT_LT(heights.back(), fullHeight + 5.f);
        wait(1.0);
        EXPECT_EQ(cutSprite->contentSize().height, heights.back());  // the cut keeps its last rows
        if (kidneyScreen) {
            EXPECT_FLOAT_EQ(hint->position().x, 0.5f * window.width);
        } else {
            EXPECT_TRUE(hint->isVisible());  // shown as the laser leaves
        }
    }
}

TEST_F(LaserScreenTest, AReleasedToolWorksOnWhileHidden) {
    begin(false);
    toolbox();
    openBody();

    // The water machine, let go at once, hides; a drag from an empty spot brings it back over
    // the dirt and it washes all the same. The shower runs only while it is held.
    auto since = mark();
    const Vec2 nozzle = take(222, art("water-mechine"), "black_container-Lungs.png");
    up(empty());
    Node* machine = newest(art("water-mechine"));
    EXPECT_FALSE(machine->isVisible());
    std::vector<std::string> ops;
    for (const auto& e : driver().eventsSince(since))
        if (e.kind == engine::TraceEvent::Kind::Sound) ops.push_back(e.op + " " + e.file);
    EXPECT_EQ(ops, (std::vector<std::string>{"loop shower.mp3", "stop-all "}));

    down(empty());
    const Vec2 onDirt = anchor(dirt()) + Vec2{6.f, 6.f} - nozzle;
    driver().rub(onDirt, 10);
    EXPECT_FALSE(machine->isVisible());
    EXPECT_EQ(dirt()->opacity(), 245);
    driver().rub(onDirt, 246);
    EXPECT_FALSE(dirt()->isVisible());
    EXPECT_TRUE(tick(222)->isVisible());
    up(empty());
    wait(0.6);

    // The dropper likewise finds an infection while hidden.
    const Vec2 tip = takeDropper();
    up(empty());
    Node* dropper = newest(art("droper"));
    EXPECT_FALSE(dropper->isVisible());
    down(empty());
    dropperOnto(4, tip);
    EXPECT_TRUE(img(art("droper"))->isVisible());  // the dropper item stands at the infection
    EXPECT_FALSE(dropper->isVisible());
}

// A phone that shows one frame for every two, three or four moves of the finger hands them to
// one step; the washing counts the distance they carry, so the dirt goes after the same 256 moves
// (rubbed 6 px apart) as when each has a frame. The move onto the dirt counts one, so it comes
// alone.
class LaserBusyWashTest : public LaserScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaserBusyWashTest, MergedMovesWashAsFarAsTheFingerWent) {
    const int perFrame = GetParam();
    begin(false);
    toolbox();
    openBody();
    const Vec2 nozzle = take(222, art("water-mechine"), "black_container-Lungs.png");
    const Vec2 at = anchor(dirt()) + Vec2{6.f, 6.f} - nozzle;
    move(at + Vec2{3.f, 0.f});
    driver().rubMerged(at, 254, perFrame);  // ends at +3
    EXPECT_EQ(dirt()->opacity(), 0);
    EXPECT_TRUE(dirt()->isVisible());
    move(at - Vec2{3.f, 0.f});
    EXPECT_FALSE(dirt()->isVisible());
    EXPECT_TRUE(tick(222)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(MovesAFrame, LaserBusyWashTest, ::testing::Values(1, 2, 3, 4));

TEST_F(LaserScreenTest, AQuickMouseWashesByTheWayItWentNotByItsManyMoves) {
    // A 1000 Hz mouse rubbing slowly: 16 moves of half a pixel each frame, every one of which
    // reaches the game. A frame in contact counts at least one stroke, but the moves of one
    // frame count only their way (8 px), so the 256 strokes take 128 frames or more, and no
    // more than 256 (one stroke a frame at least).
    begin(false);
    toolbox();
    openBody();
    const Vec2 nozzle = take(222, art("water-mechine"), "black_container-Lungs.png");
    const Vec2 at = anchor(dirt()) + Vec2{6.f, 6.f} - nozzle;
    move(at);
    int frames = 0;
    std::vector<Vec2> way;
    while (dirt()->opacity() > 0 && frames < 300) {
        way.clear();
        for (int i = 1; i <= 16; ++i) {
            const float half = 0.5f * static_cast<float>(i);  // to and fro over 8 px
            way.push_back(at + Vec2{frames % 2 == 0 ? half : 8.f - half, 0.f});
        }
        driver().movesInOneFrame(way);
        ++frames;
        if (frames == 100) {
            EXPECT_GT(dirt()->opacity(), 0) << "washed by the count of moves";
        }
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 256);
}

TEST_F(LaserScreenTest, TheDropperTreatsTheInfectionUnderItsTipAtEveryWindowSize) {
    for (const auto& size : windowSizes()) {
        SCOPED_TRACE(testing::PrintToString(size));
        begin(false, size);
        toolbox();
        openBody();
        wash();
        treatInfections();
    }
}

TEST_F(LaserScreenTest, AHiddenToolButtonStillAnswers) {
    begin(false);
    toolbox();
    openBody();
    // The machine in the hand hides its button; a second finger on the hidden button takes
    // another: only the enabled and done flags stop a tool from being taken twice.
    take(222, art("water-mechine"));
    EXPECT_FALSE(find("@tag:222")->isVisible());
    down("@tag:222");
    EXPECT_EQ(count(art("water-mechine")), 2);
    up(empty());
    up(empty());

    // The kidney's washed-out water machine stays in its button.
    begin(true);
    toolbox();
    openBody();
    takeOutGerms();
    wash();
    ASSERT_TRUE(tick(222)->isVisible());
    const int machines = count(art("water-mechine"));
    tap("@tag:222");
    EXPECT_EQ(count(art("water-mechine")), machines);
    EXPECT_TRUE(find("@tag:222")->isVisible());
}

TEST_F(LaserScreenTest, ToolsBecomeAvailableInEachScreensOrder) {
    struct Stage {
        const char* name;
        void (LaserScreenTest::*play)();
        std::vector<int> takeable;  // button tags whose tool can be taken now
    };
    struct Row {
        bool kidney;
        std::vector<Stage> stages;
    };
    const std::vector<Row> rows{
        {true,
         {{"start", nullptr, {111}},
          {"body open", &LaserScreenTest::openBody, {444}},
          {"germs out", &LaserScreenTest::takeOutGerms, {222}},
          {"dirt washed", &LaserScreenTest::wash, {333}}}},
        {false,
         {{"start", nullptr, {111}},
          {"body open", &LaserScreenTest::openBody, {222}},
          {"dirt washed", &LaserScreenTest::wash, {333}},
          {"infections treated", &LaserScreenTest::treatInfections, {444}}}},
    };
    for (const auto& row : rows) {
        begin(row.kidney);
        toolbox();
        const std::vector<std::pair<int, std::string>> tools{
            {111, art("lazer")},
            {222, art("water-mechine")},
            {333, art("droper")},
            {444, row.kidney ? "teewzer.png" : "injection_1-Lungs.png"}};
        for (const auto& stage : row.stages) {
            SCOPED_TRACE(std::string(row.kidney ? "kidney, " : "lungs, ") + stage.name);
            if (stage.play) (this->*stage.play)();
            for (const auto& [tag, image] : tools) {
                const int before = count(image);
                down("@tag:" + std::to_string(tag));
                const bool taken = count(image) == before + 1;
                up(empty());
                wait(0.6);
                const bool expected =
                    std::find(stage.takeable.begin(), stage.takeable.end(), tag) != stage.takeable.end();
                EXPECT_EQ(taken, expected) << "button " << tag;
            }
            EXPECT_FALSE(nextButtonRisen());
        }
    }
}

TEST_F(LaserScreenTest, TheTrayShowsEachGermLaidOnItAsTheFirstFrameOfItsFamily) {
    begin(true);
    toolbox();
    openBody();
    takeOutGerms();
    ASSERT_EQ(laid.size(), 6u);
    std::vector<std::string> families;
    for (const auto& [picked, onTray] : laid) {
        const std::string family = picked.substr(0, picked.find('_') + 1);
        EXPECT_EQ(onTray, family + "1.png") << "picked " << picked;
        if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
    }
    EXPECT_EQ(families.size(), 3u) << "two germs of each family";
}

TEST_F(LaserScreenTest, TheToolboxRebuildsItsButtonsWithTheTicksOfFinishedTools) {
    begin(false);
    toolbox();
    placeLaser();
    wait(3.8);
    // The body is still closed; the laser's tick shows on every new opening.
    toolbox();
    EXPECT_EQ(find("@tag:111"), nullptr);
    toolbox();
    ASSERT_NE(tick(111), nullptr);
    EXPECT_TRUE(tick(111)->isVisible());
    EXPECT_FALSE(tick(222)->isVisible());
    EXPECT_FLOAT_EQ(body()->scaleX(), 0.f);
}

TEST_F(LaserScreenTest, BothScreensPlayToTheirNextScreen) {
    for (bool kidneyScreen : {true, false}) {
        SCOPED_TRACE(kidneyScreen ? "kidney" : "lungs");
        begin(kidneyScreen);
        const auto since = mark();
        toolbox();
        openBody();
        if (kidneyScreen) {
            takeOutGerms();
            wash();
            treatInfections();
        } else {
            wash();
            EXPECT_FALSE(nextButtonRisen());
            treatInfections();
            EXPECT_FALSE(nextButtonRisen());
            injectPimples();
        }
        wait(0.5);
        for (int tag : {111, 222, 333, 444}) EXPECT_TRUE(tick(tag)->isVisible()) << tag;
        EXPECT_TRUE(nextButtonRisen());
        EXPECT_EQ(countSounds("dropper.mp3", since), 12);  // four infections, three drops each
        EXPECT_EQ(countSounds("syringe.mp3", since), kidneyScreen ? 0 : 2);
        EXPECT_EQ(countSounds("chime.mp3", since), 1);  // the washed dirt's fireworks

        const auto leaving = mark();
        tap("@image:" + art("forward"));
        wait(1.0);
        EXPECT_EQ(scene(), kidneyScreen ? "InsectBlood" : "AirPumpScreenLungs");
        // The lungs next button asks to hide the banner, and so does the air-pump screen it opens.
        const std::vector<std::string> expected =
            kidneyScreen ? std::vector<std::string>{} : std::vector<std::string>{"hideAdmob", "hideAdmob"};
        EXPECT_EQ(messages(leaving), expected);
    }
}

}  // namespace
}  // namespace game::test
