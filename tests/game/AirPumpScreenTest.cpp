// The lungs air-pump screen: its five stages in their order, the pipes and new lungs that answer
// wherever they stand, the syringe whose lost touch end is made up, the timers that keep running
// for the rest of the screen, and the whole screen played to the result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "game/app/SettingsKeys.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::Node;
using engine::Vec2;

constexpr engine::Size kWindow{720, 1280};
constexpr const char* kSyringe = "injectionGp3-3-Lungs.png";
constexpr const char* kInjection = "blood-injection-Lungs.png";

class AirPumpScreenTest : public GameFixture {
public:
    void begin(engine::Size size = kWindow, int character = 1) {
        start("AirPumpScreenLungs", character, size);
        window = size;
    }

    static Vec2 centre(Node* n) { return n->worldBoundingBox().center(); }
    std::string toolboxImage() { return static_cast<engine::MenuItem*>(find("@tag:99/99"))->normalImage(); }

    Node* chest() { return img("body-Lungs.png"); }
    Node* sickLung(int side) { return img(side == 0 ? "lungs-1-1-Lungs.png" : "lungs-1-2-Lungs.png"); }
    Node* newLung(int side) { return img(side == 0 ? "lungs-2-1-Lungs.png" : "lungs-2-2-Lungs.png"); }

    /// Lifts the finger; where does not matter to this screen.
    void lift() { up(Vec2{5.f, 5.f}); }
    void toolbox() {
        tap("@tag:99/99");
        wait(0.3);
    }

    // --- playing the stages, with points taken from the sprites as they stand -----------------
    void attachPipe(const std::string& pipeImage, int target) {
        Node* pipe = img(pipeImage);
        const Vec2 from = centre(pipe);
        driver().drag(from, {from.x, anchor(img("black_container-Lungs.png", target)).y}, 0.3);
    }
    /// With the toolbox open.
    void playAirStage() {
        tap("@tag:111");
        wait(0.6);
        attachPipe("air-pipe-left-Lungs.png", 1);
        attachPipe("air-pipe-rite-Lungs.png", 2);
        wait(0.5);
    }
    /// Takes a tool from its button and, finger still down, brings its needle onto the lung.
    void needleOnto(Node* lung, const std::string& toolImage, const std::string& button) {
        const Vec2 f0 = point(button);
        down(f0);
        Node* tool = newest(toolImage);
        ASSERT_NE(tool, nullptr);
        Node* marker = tool->children().front().get();
        const Vec2 offset = tool->convertToWorldSpace(marker->position()) - f0;
        move(anchor(lung) + Vec2{1.f, 1.f} - offset);
    }
    void drawFluid(int side) {
        needleOnto(sickLung(side), kSyringe, "@tag:222");
        wait(0.8);
        lift();
    }
    void playSyringeStage() {
        drawFluid(0);
        drawFluid(1);
    }
    void takeOldLungsOut() {
        tap(anchor(sickLung(0)));
        tap(anchor(sickLung(1)));
        wait(0.6);
    }
    void dropNewLung(int side) {
        driver().drag(centre(newLung(side)), anchor(chest()), 0.3);
        wait(0.6);
    }
    /// A touch on an empty spot: its end runs the stage step.
    void tapNothing() {
        tap(Vec2{window.width - 5.f, window.height - 5.f});
        wait(0.6);
    }
    void playLungStage() {
        takeOldLungsOut();
        dropNewLung(0);
        dropNewLung(1);
        tapNothing();
    }
    void giveBlood(int side) {
        // The chest lungs carry the new lungs' pictures by now.
        needleOnto(img(side == 0 ? "lungs-2-1-Lungs.png" : "lungs-2-2-Lungs.png"), kInjection, "@tag:333");
        wait(2.7);
        lift();
    }
    void playBloodStage() {
        giveBlood(0);
        giveBlood(1);
    }

    engine::Size window = kWindow;
};

TEST_F(AirPumpScreenTest, StagesUnlockInTheirOrder) {
    begin();
    const Vec2 lungAt = sickLung(0)->position();
    toolbox();

    struct Step {
        const char* stage;
        void (AirPumpScreenTest::*play)();
        std::vector<std::string> idleButtons;
    };
    const std::vector<Step> steps{
        {"start", nullptr, {"@tag:222", "@tag:333", "@tag:444"}},
        {"air machine", &AirPumpScreenTest::playAirStage, {"@tag:111", "@tag:333", "@tag:444"}},
        {"syringe", &AirPumpScreenTest::playSyringeStage, {"@tag:111", "@tag:222", "@tag:333", "@tag:444"}},
        {"lung replacement", &AirPumpScreenTest::playLungStage, {"@tag:111", "@tag:222", "@tag:444"}},
        {"blood bag", &AirPumpScreenTest::playBloodStage, {"@tag:111", "@tag:222", "@tag:333"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stage);
        if (step.play) (this->*step.play)();
        for (const auto& button : step.idleButtons) {
            SCOPED_TRACE(button);
            const int syringes = count(kSyringe), injections = count(kInjection);
            const Vec2 machineAt = img("air-machine-Lungs.png")->position();
            const float chestScale = chest()->scaleX();
            const auto since = mark();
            tap(button);
            wait(0.1);
            EXPECT_TRUE(shown(button));
            EXPECT_EQ(count(kSyringe), syringes);
            EXPECT_EQ(count(kInjection), injections);
            EXPECT_EQ(img("air-machine-Lungs.png")->position(), machineAt);
            EXPECT_EQ(chest()->scaleX(), chestScale);
            EXPECT_TRUE(sounds(since).empty());
        }
        if (step.stage == std::string("start")) {
            // A sick lung stays in place until the syringe stage is done.
            tap(anchor(sickLung(0)));
            wait(0.6);
            EXPECT_EQ(sickLung(0)->position(), lungAt);
        }
    }
    // Finished stages show their ticks.
    for (const char* tick : {"@tag:111/20", "@tag:222/20", "@tag:333/20"}) EXPECT_TRUE(shown(tick)) << tick;
    EXPECT_FALSE(shown("@tag:444/20"));
}

TEST_F(AirPumpScreenTest, PipesAndNewLungsAnswerShownOrHidden) {
    begin();
    toolbox();
    // The right pipe waits hidden beside the patient; it can be taken all the same, and only
    // its height follows the finger.
    Node* pipe = img("air-pipe-rite-Lungs.png");
    ASSERT_FALSE(pipe->isVisible());
    const Vec2 pipeAt = pipe->position();
    const Vec2 grip = centre(pipe);
    down(grip);
    move(grip + Vec2{60.f, 40.f});
    EXPECT_FLOAT_EQ(pipe->position().x, pipeAt.x);
    EXPECT_FLOAT_EQ(pipe->position().y, grip.y + 40.f);
    up(grip + Vec2{60.f, 40.f});
    EXPECT_FLOAT_EQ(pipe->position().y, grip.y + 40.f);  // it stays where it was let go
    EXPECT_FALSE(pipe->isVisible());

    // A new lung answers before its stage too: it takes the chest lungs' size and follows.
    Node* lung = newLung(0);
    EXPECT_NE(lung->scale(), 1.f);
    down(centre(lung));
    EXPECT_FLOAT_EQ(lung->scale(), 1.f);
    const Vec2 to = centre(lung) + Vec2{30.f, 20.f};
    move(to);
    EXPECT_EQ(lung->position(), to);
    up(to);
    wait(0.6);
    EXPECT_EQ(lung->position(), to);
}

TEST_F(AirPumpScreenTest, EnableMainTouchMakesUpForTheLostTouchEnd) {
    begin();
    toolbox();
    playAirStage();
    const auto since = mark();

    // The syringe reaches the left lung: touches stop and it fills, finger still down.
    needleOnto(sickLung(0), kSyringe, "@tag:222");
    Node* syringe = newest("injectionGp3-2-Lungs.png");
    ASSERT_NE(syringe, nullptr);
    EXPECT_EQ(syringe->localZOrder(), 20);  // in the hand, below the box menu (z 26)
    EXPECT_TRUE(shown("@image:empty-button-Lungs.png"));
    EXPECT_FALSE(shown("@tag:222"));
    EXPECT_EQ(countSounds("syringe.mp3", since), 1);
    wait(0.5);
    EXPECT_EQ(syringe->imageName(), "injectionGp3-1-Lungs.png");
    // 0.2 s later the syringe goes and the buttons come back, with no touch end.
    wait(0.25);
    EXPECT_FALSE(syringe->isVisible());
    EXPECT_TRUE(shown("@tag:222"));
    EXPECT_FALSE(shown("@image:empty-button-Lungs.png"));
    lift();

    // A syringe brought to the drained lung does nothing and goes when the finger lifts.
    needleOnto(sickLung(0), kSyringe, "@tag:222");
    Node* second = newest(kSyringe);
    wait(0.8);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(countSounds("syringe.mp3", since), 1);
    lift();
    EXPECT_FALSE(second->isVisible());

    // The right lung finishes the stage, again while the finger is still down.
    needleOnto(sickLung(1), kSyringe, "@tag:222");
    wait(0.75);
    EXPECT_EQ(countSounds("syringe.mp3", since), 2);
    EXPECT_TRUE(shown("@tag:222/20"));
    EXPECT_TRUE(shown("@image:indication_arrow-Lungs.png#1"));
    EXPECT_TRUE(shown("@image:indication_arrow-Lungs.png#2"));
    EXPECT_GE(count("drag_hand.png"), 1);
    lift();
}

TEST_F(AirPumpScreenTest, BoxMenuComesBackByItselfFromTheSyringeStageOn) {
    begin();
    toolbox();
    tap("@tag:111");
    wait(0.6);
    // Holding a pipe keeps the toolbox button off: a second finger cannot close the box.
    down(centre(img("air-pipe-left-Lungs.png")));
    wait(1.0);
    tap("@tag:99/99");
    EXPECT_EQ(toolboxImage(), "open_box-Lungs.png");
    lift();
    attachPipe("air-pipe-left-Lungs.png", 1);
    attachPipe("air-pipe-rite-Lungs.png", 2);
    wait(0.5);
    playSyringeStage();

    // From now on the box menu comes back every 0.5 s, even while a lung is held.
    down(anchor(sickLung(0)));
    wait(0.6);
    tap("@tag:99/99");
    EXPECT_EQ(toolboxImage(), "close_box-Lungs.png");
    lift();
    // Closed, the toolbox switches the screen's touches off again.
    const Vec2 rightAt = sickLung(1)->position();
    tap(anchor(sickLung(1)));
    wait(0.6);
    EXPECT_EQ(sickLung(1)->position(), rightAt);
}

TEST_F(AirPumpScreenTest, PumpHintsAndBreathingFollowTheStages) {
    begin();
    toolbox();
    playAirStage();
    // The pipe hints stopped with the stage.
    const int pipeHands = count("drag_handDown.png");
    EXPECT_GE(pipeHands, 1);
    wait(2.0);
    EXPECT_EQ(count("drag_handDown.png"), pipeHands);

    playSyringeStage();
    Node* bellows = img("air-machine-2-Lungs.png");
    const float rest = bellows->scaleY();
    Node* lung = sickLung(1);
    const float lungRest = img("lungs-3-2-Lungs.png")->scale();
    wait(2.2);  // the windows below each hold one stroke's deepest point and one rest
    // Every 4.3 s a stroke squeezes the bellows to a tenth and back; meanwhile the lungs rest
    // (after the breath under way at the end of the stage).
    for (int window = 0; window < 3; ++window) {
        float lowest = rest, largest = 0.f, lungLowest = 10.f, lungLargest = 0.f;
        for (int i = 0; i < 258; ++i) {  // 4.3 s
            frames(1);
            lowest = std::min(lowest, bellows->scaleY());
            largest = std::max(largest, bellows->scaleY());
            lungLowest = std::min(lungLowest, lung->scale());
            lungLargest = std::max(lungLargest, lung->scale());
        }
        EXPECT_LT(lowest, 0.15f * rest) << window;
        EXPECT_GT(largest, 0.98f * rest) << window;
        if (window > 0) {
            EXPECT_FLOAT_EQ(lungLowest, lungRest) << window;
            EXPECT_FLOAT_EQ(lungLargest, lungRest) << window;
        }
    }
    // The lung hints repeat until both old lungs are out, then stop.
    const int lungHands = count("drag_hand.png");
    EXPECT_GE(lungHands, 8);
    takeOldLungsOut();
    const int afterOut = count("drag_hand.png");
    wait(3.0);
    EXPECT_EQ(count("drag_hand.png"), afterOut);

    // Once the new lungs are in and the machine has gone, the pumping stops and the lungs
    // breathe again.
    dropNewLung(0);
    dropNewLung(1);
    tapNothing();
    wait(2.2);  // a stroke under way ends
    float lowest = bellows->scaleY(), largest = 0.f;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        lowest = std::min(lowest, bellows->scaleY());
        largest = std::max(largest, img("lungs-2-2-Lungs.png")->scale());
    }
    EXPECT_NEAR(lowest, rest, 0.02f * rest);
    EXPECT_GT(largest, 1.05f * lungRest);
}

TEST_F(AirPumpScreenTest, NewLungGoesBackToTheTrayOrIntoTheChest) {
    begin();
    toolbox();
    playAirStage();
    playSyringeStage();
    takeOldLungsOut();
    Node* lung = newLung(0);
    const Vec2 onTray = lung->position();
    const float trayScale = lung->scale();
    EXPECT_FLOAT_EQ(trayScale, 0.5f);

    // Let go away from the chest: back to the tray at half size.
    driver().drag(centre(lung), {window.width - 40.f, 40.f}, 0.3);
    wait(0.6);
    EXPECT_EQ(lung->position(), onTray);
    EXPECT_FLOAT_EQ(lung->scale(), trayScale);

    // Into the chest: the chest's own lung takes the new picture and shows 0.55 s later.
    Node* chestLung = sickLung(0);
    driver().drag(centre(lung), anchor(chest()), 0.3);
    EXPECT_EQ(chestLung->imageName(), "lungs-2-1-Lungs.png");
    EXPECT_FALSE(chestLung->isVisible());
    wait(0.6);
    EXPECT_TRUE(chestLung->isVisible());
    EXPECT_FALSE(lung->isVisible());
    EXPECT_EQ(chestLung->position().x, 0.28f * chest()->contentSize().width);
}

class AirPumpFullPlayTest : public AirPumpScreenTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(AirPumpFullPlayTest, FromTheAirMachineToTheResultScreen) {
    const engine::Size size = GetParam();
    begin(size, 2);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "hideAdmob");
    EXPECT_TRUE(settings().getBool(keys::isBottom));
    std::vector<Node*> pins;
    for (int k = 1; k <= 5; ++k) pins.push_back(img("pin-hint-Lungs.png", k));

    toolbox();
    playAirStage();
    playSyringeStage();
    playLungStage();

    // Each injection drains the bag to a fifth; it is full again when the injection goes.
    Node* level = img("blood-bag-2-Lungs.png");
    const float full = level->scaleY();
    needleOnto(img("lungs-2-1-Lungs.png"), kInjection, "@tag:333");
    wait(1.6);
    EXPECT_NEAR(level->scaleY(), 0.2f * full, 1e-4f);
    EXPECT_NEAR(img("lungs-3-1-Lungs.png")->opacity(), 255, 1);
    wait(1.1);
    EXPECT_FLOAT_EQ(level->scaleY(), full);
    lift();
    giveBlood(1);
    EXPECT_EQ(img("lungs-3-2-Lungs.png")->opacity(), 255);

    tap("@tag:444");
    wait(0.7);
    EXPECT_FLOAT_EQ(chest()->scaleX(), 0.f);
    Node* arrow = newest("indication_arrow-Lungs.png");
    const auto since = mark();
    // Pins in any order; the chest arrow goes with the top pin only.
    tap(anchor(pins[2]));
    tap(anchor(pins[4]));
    EXPECT_TRUE(arrow->isVisible());
    tap(anchor(pins[0]));
    EXPECT_FALSE(arrow->isVisible());
    tap(anchor(pins[3]));
    tap(anchor(pins[2]));  // a placed pin only sounds again
    for (int k : {0, 2, 3, 4}) EXPECT_EQ(pins[k]->imageName(), "pin-Lungs.png") << k;
    EXPECT_LT(point("@image:forward-Lungs.png").y, 0.f);
    // The fifth pin brings the next button up at the end of its touch.
    tap(anchor(pins[1]));
    wait(0.35);
    EXPECT_EQ(countSounds("pinPlacement.mp3", since), 6);
    EXPECT_TRUE(shown("@tag:444/20"));
    EXPECT_TRUE(shown("@image:forward-Lungs.png"));
    const Vec2 next = point("@image:forward-Lungs.png");
    EXPECT_NEAR(next.x, 0.5f * size.width, 1.f);
    EXPECT_NEAR(next.y, 0.2f * size.height, 1.f);
    EXPECT_EQ(countSounds("syringe.mp3"), 4);

    const auto beforeNext = mark();
    tap("@image:forward-Lungs.png");
    wait(1.0);
    EXPECT_EQ(scene(), "FinalScreenLungs");
    EXPECT_EQ(scenes(beforeNext), std::vector<std::string>{"FinalScreenLungs"});
    ASSERT_FALSE(messages(beforeNext).empty());
    EXPECT_EQ(messages(beforeNext).front(), "hideAdmob");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AirPumpFullPlayTest, ::testing::ValuesIn(GameFixture::windowSizes()),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace game::test
