/*
 * Runs one session of the game in a desktop window, from the folders and SDL to the loop and back
 * down again. The window has to exist before the loop, and the Director gets its services before
 * the trace listens to it and the loop enters the surface. The trace and the keys live in the same
 * block as the loop and are declared before it, so they outlast it. The Director is shared by the
 * whole process and outlives the session, so it is given other services before SDL quits.
 */
#include "platform/desktop/DesktopGame.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/settings/SettingsStore.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/GameDriver.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/PromoHost.h"
#include "platform/sdl/SdlGameLoop.h"

namespace platform {

namespace {

using engine::Director;

// Portrait 720 x 1280 unless the display is smaller: then the largest 9:16 window that fits.
engine::Size chooseWindowSize(const CommandLine& options) {
    // A size from the command line is taken as it is, without a look at the display.
    if (options.size) return *options.size;
    engine::Size size{720, 1280};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < 1280 + 80) {
        // Leaves 80 pixels of the usable height free: 1080 usable gives h = 1000 and a window of
        // 562 x 1000 (562.5 rounded down). From 1360 usable the full 1280 fits and this is
        // skipped.
        const float h = static_cast<float>(usable.h - 80);
        size = {std::floor(h * 9.f / 16.f), std::floor(h)};
    }
    return size;
}

void installServices(const CommandLine& options, const std::filesystem::path& assets, const std::filesystem::path& data) {
    Director::Services services;
    services.assets = std::make_unique<engine::AssetLocator>(assets, data);
    services.audio = std::make_unique<engine::SdlAudioEngine>();
    services.settings = std::make_unique<engine::SettingsStore>(data / "settings.txt");
    services.bridge = std::make_unique<PromoHostBridge<engine::DesktopHostBridge>>();
    // The flag is set apart from the number, so a given seed of 0 still counts as given.
    if (options.seed) {
        services.seed = *options.seed;
        services.seeded = true;
    }
    Director::instance().reset(std::move(services));
}

// The same trace as the runner's, for seeing what a session in the window did.
class TraceFile {
public:
    explicit TraceFile(const std::filesystem::path& file) {
        // Without a path no listener is added, and the 0 left in listener_ tells the destructor
        // there is nothing to remove.
        if (file.empty()) return;
        out_.open(file, std::ios::out | std::ios::trunc);
        if (!out_) std::cerr << "surgery-game: cannot write the trace " << file.string() << "\n";
        // The listener holds `this`, which is why the class cannot be copied and must unregister
        // before its stream goes. Flushing each event keeps the trace readable up to the last one
        // if the game dies.
        listener_ = Director::instance().trace().addListener([this](const engine::TraceEvent& e) { out_ << e.toJson() << '\n' << std::flush; });
    }
    ~TraceFile() {
        if (listener_) Director::instance().trace().removeListener(listener_);
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

private:
    std::ofstream out_;
    int listener_ = 0;
};

// The desktop's own keys, which the game does not see: F12 saves a screenshot.
class DesktopKeys {
public:
    explicit DesktopKeys(std::filesystem::path data) : data_(std::move(data)) {}
    bool handle(const SDL_Event& e, engine::SdlRenderer* renderer) {
        // Key repeats are not handled here, so holding F12 takes one screenshot.
        if (e.type != SDL_KEYDOWN || e.key.repeat || e.key.keysym.sym != SDLK_F12) return false;
        // The number goes up before the save is tried, so a failed save uses one up too.
        const auto file = data_ / ("screenshot-" + std::to_string(++screenshots_) + ".png");
        if (renderer && renderer->saveScreenshot(file)) std::cout << "screenshot saved to " << file.string() << "\n";
        return true;
    }

private:
    std::filesystem::path data_;
    int screenshots_ = 0;
};

}  // namespace

// Returns 2 when the asset folder fails its check, 1 when SDL or the window cannot start, and 0
// once the loop has ended.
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
    SDL_Window* window = SdlGameLoop::openWindow(SdlPlatform::Desktop, "Surgery Game", chooseWindowSize(options));
    if (!window) {
        std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    {
        installServices(options, assets, data);
        TraceFile trace(options.trace);
        DesktopKeys keys(data);
        SdlGameLoop loop(SdlPlatform::Desktop, window);
        loop.hooks().onEvent = [&keys, &loop](const SDL_Event& e) { return keys.handle(e, loop.renderer()); };
        loop.enterSurface({.promoServer = options.promoServer, .promoOverTitle = !options.promoServer.empty()});
        loop.run();
    }
    // The Director would otherwise keep the SDL audio engine installed above after SDL_Quit.
    Director::instance().reset(headlessServices(assets, data, {}, 0));
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace platform
