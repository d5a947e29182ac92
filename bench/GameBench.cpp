// Frame cost, start-up, scene switch and memory of the real game, headless. Each measure has a
// baseline measured in the same run (an empty scene, a bare director), so results compare
// across machines: read them as "title frame = N × empty frame".
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/app/ScreenRegistry.h"
#include "platform/headless/GameDriver.h"

namespace {

using engine::Director;

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Runs first, while the process is fresh: resident memory never shrinks afterwards.
void BM_Memory(benchmark::State& state) {
    long baseline = 0, title = 0;
    for (auto _ : state) {
        platform::GameDriver driver;
        driver.frames(1);
        baseline = residentKilobytes();
        driver.launch();
        driver.frames(60);
        title = residentKilobytes();
    }
    state.counters["baseline_kB"] = static_cast<double>(baseline);
    state.counters["title_kB"] = static_cast<double>(title);
}
BENCHMARK(BM_Memory)->Iterations(1);

void BM_FrameEmptyScene(benchmark::State& state) {
    platform::GameDriver driver;
    auto scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    Director::instance().setViewSize({720, 1280});
    Director::instance().runWithScene(scene);
    for (auto _ : state) driver.frames(1);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameScreen(benchmark::State& state, const char* screen) {
    platform::GameDriver driver;
    driver.launch();
    if (std::string(screen) != "Splash") driver.startScreen(screen, 1);
    driver.frames(120);
    for (auto _ : state) driver.frames(1);
}
BENCHMARK_CAPTURE(BM_FrameScreen, title, "Splash");
BENCHMARK_CAPTURE(BM_FrameScreen, examination, "ThermometerScreen");
BENCHMARK_CAPTURE(BM_FrameScreen, laser, "LaserScreen");

// Drawing a frame offscreen (what the window does every frame), against clearing an empty one.
void BM_DrawScreen(benchmark::State& state, const char* screen) {
    platform::GameDriver driver;
    driver.launch();
    if (std::string(screen) != "Splash") driver.startScreen(screen, 1);
    if (std::string(screen) == "empty") {
        auto scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        Director::instance().replaceScene(scene);
    }
    driver.frames(240);
    auto renderer = engine::SdlRenderer::offscreen({720, 1280});
    for (auto _ : state) Director::instance().draw(*renderer);
}
BENCHMARK_CAPTURE(BM_DrawScreen, empty, "empty")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawScreen, title, "Splash")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawScreen, laser, "LaserScreen")->Unit(benchmark::kMicrosecond);

void BM_StartupBareDirector(benchmark::State& state) {
    for (auto _ : state) {
        platform::GameDriver driver;
        driver.frames(1);
    }
}
BENCHMARK(BM_StartupBareDirector)->Unit(benchmark::kMillisecond);

void BM_StartupToTitle(benchmark::State& state) {
    for (auto _ : state) {
        platform::GameDriver driver;
        driver.launch();
        driver.frames(1);
    }
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond);

void BM_SceneSwitch(benchmark::State& state) {
    platform::GameDriver driver;
    driver.launch();
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        Director::instance().replaceScene(game::ScreenRegistry::create(toggle ? "ThermometerScreen" : "SelectionScreen"));
        driver.frames(1);
    }
}
BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
