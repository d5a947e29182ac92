#include "platform/desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/SdlRenderer.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/GameEntry.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/FramePacer.h"
#include "platform/headless/GameDriver.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/PromoHost.h"

namespace platform {

namespace {

using engine::Director;
using Phase = engine::TouchDispatcher::Phase;

// Portrait 720 x 1280 unless the display is smaller: then the largest 9:16 window that fits.
engine::Size chooseWindowSize(const CommandLine& options) {
    if (options.size) return *options.size;
    engine::Size size{720, 1280};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < 1280 + 80) {
        const float h = static_cast<float>(usable.h - 80);
        size = {std::floor(h * 9.f / 16.f), std::floor(h)};
    }
    return size;
}

// The app goes to the background when minimised or unfocused, and comes back once.
class Lifecycle {
public:
    void background() {
        if (inBackground_) return;
        inBackground_ = true;
        Director::instance().enterBackground();
    }
    void foreground() {
        if (!inBackground_) return;
        inBackground_ = false;
        Director::instance().enterForeground();
    }

private:
    bool inBackground_ = false;
};

}  // namespace

int runDesktop(const CommandLine& options) {
    const auto assets = options.assetsDir.empty() ? defaultAssetFolder() : options.assetsDir;
    if (!checkAssetFolder(assets)) return 2;
    const auto data = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        // Without a sound card the window still works.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << "\n";
            return 1;
        }
    }
    const auto size = chooseWindowSize(options);
    SDL_Window* window = SDL_CreateWindow("Surgery Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height), SDL_WINDOW_SHOWN);
    if (!window) {
        std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    auto renderer = engine::SdlRenderer::forWindow(window);

    auto& director = Director::instance();
    {
        Director::Services services;
        services.assets = std::make_unique<engine::AssetLocator>(assets, data);
        services.audio = std::make_unique<engine::SdlAudioEngine>();
        services.settings = std::make_unique<engine::SettingsStore>(data / "settings.txt");
        services.bridge = std::make_unique<PromoHostBridge<engine::DesktopHostBridge>>();
        if (options.seed) {
            services.seed = *options.seed;
            services.seeded = true;
        }
        director.reset(std::move(services));
    }
    // The same trace as the runner's, for seeing what a session in the window did.
    std::ofstream trace;
    int traceListener = 0;
    if (!options.trace.empty()) {
        trace.open(options.trace, std::ios::out | std::ios::trunc);
        if (!trace) std::cerr << "surgery-game: cannot write the trace " << options.trace.string() << "\n";
        traceListener = director.trace().addListener([&trace](const engine::TraceEvent& e) { trace << e.toJson() << '\n' << std::flush; });
    }
    game::onSurfaceCreated(static_cast<int>(size.width), static_cast<int>(size.height),
                           {.promoServer = options.promoServer, .promoOverTitle = !options.promoServer.empty()});

    Lifecycle lifecycle;
    bool mouseDown = false;
    int screenshots = 0;
    FramePacer pacer;
    auto lastDraw = std::chrono::steady_clock::now();
    auto drawCost = std::chrono::steady_clock::duration::zero();
    bool quit = false;
    while (!quit && !director.hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            auto& input = director.touchDispatcher();
            switch (e.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                        mouseDown = true;
                        input.queueSystemTouch(Phase::Began, 1, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown) input.queueSystemTouch(Phase::Moved, 1, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        input.queueSystemTouch(Phase::Ended, 1, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) {
                        input.queueBackKey();
                    } else if (e.key.keysym.sym == SDLK_F12) {
                        const auto file = data / ("screenshot-" + std::to_string(++screenshots) + ".png");
                        if (renderer && renderer->saveScreenshot(file)) std::cout << "screenshot saved to " << file.string() << "\n";
                    }
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        if (mouseDown) {
                            mouseDown = false;
                            input.queueSystemTouch(Phase::Cancelled, 1, {0, 0});
                        }
                        lifecycle.background();
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        lifecycle.foreground();
                    }
                    break;
                default: break;
            }
        }
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const int steps = pacer.stepsDue(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        for (int i = 0; i < steps; ++i) director.stepFrame();
        // Where drawing is slow (a software renderer), draw less often rather than let it hold up
        // the 60 steps a second: touches are read between frames, so a finger's moves still
        // land in frames of their own.
        const auto sinceDraw = std::chrono::steady_clock::now() - lastDraw;
        if (steps > 0 && renderer && sinceDraw >= drawCost * 2) {
            const auto drawStart = std::chrono::steady_clock::now();
            director.draw(*renderer);
            lastDraw = std::chrono::steady_clock::now();
            drawCost = lastDraw - drawStart;
        }
        SDL_Delay(2);
    }
    if (traceListener) director.trace().removeListener(traceListener);
    director.reset(headlessServices(assets, data, {}, 0));
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace platform
