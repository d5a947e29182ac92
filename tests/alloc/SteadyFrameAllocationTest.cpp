// A steady frame (a game step and a draw, with no input) allocates nothing on the heap, neither
// through operator new nor through the C heap (SDL's own calls included). Its own executable:
// the counting operator new replaces the global one, and the C heap counter the C library's malloc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CHeapCalls.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/common/GameDriver.h"

namespace {

using engine::Director;

/// What `countFrame` counts of each of `count` frames (a step and a draw), after `warmUp`
/// frames; it is handed the frame to run between its readings.
template <class CountFrame>
std::vector<int> countedPerFrame(engine::Renderer& renderer, int warmUp, int count, CountFrame countFrame) {
    auto& director = Director::instance();
    auto frame = [&] {
        director.stepFrame();
        director.draw(renderer);
    };
    for (int i = 0; i < warmUp; ++i) frame();
    std::vector<int> perFrame(static_cast<std::size_t>(count));
    for (auto& n : perFrame) n = countFrame(frame);
    return perFrame;
}

/// Allocations of each of `count` frames, after `warmUp` frames.
std::vector<int> allocationsPerFrame(engine::Renderer& renderer, int warmUp, int count) {
    return countedPerFrame(renderer, warmUp, count, [](const auto& frame) {
        const std::uint64_t before = bench::allocationsOnThisThread();
        bench::traceAllocations(true);
        frame();
        bench::traceAllocations(false);
        return static_cast<int>(bench::allocationsOnThisThread() - before);
    });
}

/// C heap calls (malloc, calloc, realloc) of each of `count` frames, after `warmUp` frames;
/// frames that decode an image or make a texture (an image first drawn, a copy at a size first
/// held) count as none: those need memory of their own, once.
std::vector<int> cHeapCallsPerFrame(engine::SdlRenderer& renderer, int warmUp, int count) {
    return countedPerFrame(renderer, warmUp, count, [&renderer](const auto& frame) {
        const std::uint64_t before = bench::cHeapCallsOnThisThread().value_or(0);
        const std::uint64_t made = renderer.texturesMade();
        bench::traceCHeapCalls(true);
        frame();
        bench::traceCHeapCalls(false);
        const bool madeMemory = renderer.texturesMade() != made;
        return madeMemory ? 0 : static_cast<int>(bench::cHeapCallsOnThisThread().value_or(0) - before);
    });
}

/// Expects no frame of `perFrame` to count anything; a failure names the first worst frame and
/// what it did ("allocates", "calls the C heap").
void expectEveryFrameClean(const std::vector<int>& perFrame, const char* what) {
    const auto most = std::max_element(perFrame.begin(), perFrame.end());
    EXPECT_EQ(*most, 0) << "frame " << (most - perFrame.begin()) << " of " << perFrame.size() << " " << what << "; "
                        << "SURGERY_GAME_ALLOC_TRACE=1 prints where";
}

// Repeating actions and timers, image swaps between loaded images, z changes, hidden nodes and
// children behind their parent: what the engine does on its own in a frame costs no allocation.
class Blinker : public engine::Layer {
public:
    static engine::RefPtr<Blinker> create() { return engine::RefPtr<Blinker>(new Blinker()); }
    void start() {
        face_ = engine::Sprite::create("logo.png");
        face_->setPosition(360, 640);
        addChild(face_, 1);
        auto behind = engine::Sprite::create("bg-splash-ozm.png");
        face_->addChild(behind, -1);
        auto hidden = engine::Sprite::create("logo.png");
        hidden->setVisible(false);
        addChild(hidden, 2);
        face_->runAction(engine::repeatForever(
            engine::sequence({engine::scaleTo(0.3, 1.2f), engine::moveBy(0.2, {10, 0}), engine::delayTime(0.1),
                              engine::scaleTo(0.3, 1.f), engine::moveBy(0.2, {-10, 0})})));
        schedule(&Blinker::blink, 0.25);
        scheduleUpdate();
    }
    void update(float) override { face_->setRotation(face_->rotation() + 1.f); }

private:
    void blink() {
        open_ = !open_;
        face_->setImage(open_ ? kOpen : kClosed);
        face_->setLocalZOrder(open_ ? 1 : 3);
    }
    const std::string kOpen = "logo.png", kClosed = "character-splash-ozm.png";
    engine::RefPtr<engine::Sprite> face_;
    bool open_ = true;
};

TEST(SteadyFrame, TheEngineAllocatesNothingForRunningActionsTimersAndDrawing) {
    platform::GameDriver driver;
    Director::instance().setViewSize({720, 1280});
    auto scene = engine::Scene::create();
    auto layer = Blinker::create();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    layer->start();
    auto renderer = engine::SdlRenderer::offscreen({720, 1280});
    ASSERT_NE(renderer, nullptr);
    const auto perFrame = allocationsPerFrame(*renderer, 120, 240);
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 0);
}

// Rotated sprites, mirrored ones and a sprite that shows a smaller image than its texture
// rectangle are what SDL's software renderer used to make surfaces for in every frame.
TEST(SteadyFrame, RotatedSpritesCallTheCHeapNever) {
    ASSERT_TRUE(bench::cHeapCallsOnThisThread()) << "the C heap counter is not linked";
    platform::GameDriver driver;
    Director::instance().setViewSize({720, 1280});
    auto scene = engine::Scene::create();
    auto layer = Blinker::create();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    layer->start();
    auto tilted = engine::Sprite::create("logo.png");
    tilted->setPosition(200, 300);
    tilted->setRotation(30.f);
    tilted->setScaleX(-0.7f);
    layer->addChild(tilted);
    tilted->runAction(engine::repeatForever(engine::rotateBy(2.0, 360.f)));
    auto renderer = engine::SdlRenderer::offscreen({720, 1280});
    ASSERT_NE(renderer, nullptr);
    const auto perFrame = cHeapCallsPerFrame(*renderer, 120, 240);
    expectEveryFrameClean(perFrame, "calls the C heap");
}

// The water machine's jet (tinted, translucent, a size of its own for each drop) and the
// fireworks (added, turning) on the software renderer: once each has shown for a while, a frame
// with them calls the C heap never, not even to make a texture. A new burst of fireworks is made
// between frames, with the frame that first sorts it into the drawing order, uncounted.
TEST(SteadyFrame, ParticlesCallTheCHeapNever) {
    ASSERT_TRUE(bench::cHeapCallsOnThisThread()) << "the C heap counter is not linked";
    platform::GameDriver driver;
    Director::instance().setViewSize({720, 1280});
    auto scene = engine::Scene::create();
    auto jet = engine::ParticleSystem::create("shuiguan_water.plist");
    jet->setPosition(300, 900);
    scene->addChild(jet);
    Director::instance().runWithScene(scene);
    auto renderer = engine::SdlRenderer::offscreen({720, 1280});
    ASSERT_NE(renderer, nullptr);
    auto& director = Director::instance();
    auto burst = [&](int i) {
        auto fireworks = engine::ParticleSystem::create("pastelfirework.plist");
        fireworks->setPosition(200.f + 40.f * static_cast<float>(i % 8), 500.f + 30.f * static_cast<float>(i % 5));
        scene->addChild(fireworks, 1);
    };
    // Warm-up: the jet fills and bursts come and go, so the scratch textures reach their size.
    for (int i = 0; i < 300; ++i) {
        if (i % 20 == 0) burst(i / 20);
        director.stepFrame();
        director.draw(*renderer);
    }
    int most = 0, worstFrame = -1;
    for (int i = 0; i < 600; ++i) {
        if (i % 20 == 0) {
            burst(i / 20);
            director.stepFrame();
            director.draw(*renderer);
        }
        const std::uint64_t before = bench::cHeapCallsOnThisThread().value_or(0);
        bench::traceCHeapCalls(true);
        director.stepFrame();
        director.draw(*renderer);
        bench::traceCHeapCalls(false);
        const int n = static_cast<int>(bench::cHeapCallsOnThisThread().value_or(0) - before);
        if (n > most) most = n, worstFrame = i;
    }
    EXPECT_GT(jet->particleCount(), 100);
    EXPECT_EQ(most, 0) << "frame " << worstFrame << " of 600 calls the C heap " << most << " times; "
                       << "SURGERY_GAME_ALLOC_TRACE=1 prints where";
}

// The software renderer shares a frame's blending out to threads of its own: with them on, a
// steady frame of drops allocates nothing and calls no malloc, calloc or realloc on any thread.
TEST(SteadyFrame, BlendingThreadsCallTheHeapNever) {
    ASSERT_TRUE(bench::cHeapCallsInThisProcess()) << "the C heap counter is not linked";
    platform::GameDriver driver;
    Director::instance().setViewSize({720, 1280});
    auto scene = engine::Scene::create();
    for (int i = 0; i < 3; ++i) {
        auto jet = engine::ParticleSystem::create("shuiguan_water.plist");
        jet->setPosition(150.f + 200.f * static_cast<float>(i), 900.f);
        scene->addChild(jet);
    }
    Director::instance().runWithScene(scene);
    auto renderer = engine::SdlRenderer::offscreen({720, 1280});
    ASSERT_NE(renderer, nullptr);
    if (renderer->blendThreads() < 2) GTEST_SKIP() << "one core for this process: each quad is blended as it comes";
    const auto perFrame = countedPerFrame(*renderer, 300, 600, [&renderer](const auto& frame) {
        const std::uint64_t news = bench::allocationsInThisProcess();
        const std::uint64_t calls = bench::cHeapCallsInThisProcess().value_or(0);
        const std::uint64_t made = renderer->texturesMade();
        frame();
        if (renderer->texturesMade() != made) return 0;
        return static_cast<int>(bench::allocationsInThisProcess() - news +
                                (bench::cHeapCallsInThisProcess().value_or(0) - calls));
    });
    expectEveryFrameClean(perFrame, "allocates or calls the C heap on some thread");
}

struct ScreenCase {
    const char* screen;  // the class name ("Splash" is the title)
    int character;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen << " for patient " << c.character; }

// Each case plays its screen in the game, drawn on the software renderer at 720 x 1280.
class SteadyScreenFrame : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase c = GetParam();
        driver.launch();
        if (std::string(c.screen) != "Splash") {
            ASSERT_TRUE(driver.startScreen(c.screen, c.character));
        }
        renderer = engine::SdlRenderer::offscreen({720, 1280});
        ASSERT_NE(renderer, nullptr);
    }
    platform::GameDriver driver;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

// Once a screen has run for five seconds, none of its next ten seconds' frames allocates, not
// even those where the game starts an animation or a timer, swaps a germ's frame or shows an
// image for the first time. Each screen runs in a fresh game (ctest runs every test as its own
// process), so no earlier screen has filled the engine's memory pools for it.
TEST_P(SteadyScreenFrame, EveryFrameOfEveryScreenAllocatesNothing) {
    const auto perFrame = allocationsPerFrame(*renderer, 300, 600);
    expectEveryFrameClean(perFrame, "allocates");
}

// The same frames call no malloc, calloc or realloc either: SDL draws them from what the
// renderer keeps.
TEST_P(SteadyScreenFrame, EveryFrameOfEveryScreenCallsTheCHeapNever) {
    ASSERT_TRUE(bench::cHeapCallsOnThisThread()) << "the C heap counter is not linked";
    const auto perFrame = cHeapCallsPerFrame(*renderer, 300, 600);
    expectEveryFrameClean(perFrame, "calls the C heap");
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, SteadyScreenFrame,
    ::testing::Values(ScreenCase{"Splash", 1}, ScreenCase{"SelectionScreen", 1}, ScreenCase{"ThermometerScreen", 1},
                      ScreenCase{"InsectsScreen", 1}, ScreenCase{"OperationScreen", 1}, ScreenCase{"StomachClose", 1},
                      ScreenCase{"FinalScreenStomach", 1}, ScreenCase{"ThermometerScreenKidney", 2},
                      ScreenCase{"LaserScreen", 2}, ScreenCase{"InsectBlood", 2}, ScreenCase{"FinalScreen", 2},
                      ScreenCase{"ThermometerScreenLungs", 1}, ScreenCase{"LaserScreenLungs", 1},
                      ScreenCase{"AirPumpScreenLungs", 1}, ScreenCase{"FinalScreenLungs", 1}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.screen); });

}  // namespace
