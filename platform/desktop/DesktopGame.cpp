#include "platform/desktop/DesktopGame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/GameEntry.h"
#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/DisplayWatch.h"
#include "platform/desktop/Overlay.h"
#include "platform/desktop/ScriptPlayback.h"
#include "platform/desktop/SoundMute.h"
#include "platform/desktop/WindowView.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/FramePacer.h"
#include "platform/headless/GameDriver.h"
#include "platform/headless/HeadlessRunner.h"

namespace platform {

namespace {

using engine::Director;
using Phase = engine::TouchDispatcher::Phase;

// The demo's surgeries, in the order they are played.
constexpr const char* kDemoScripts[] = {"stomach-surgery.script", "kidney-surgery.script", "lungs-surgery.script"};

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
    void reset() { inBackground_ = false; }

private:
    bool inBackground_ = false;
};

// The scripts the window plays: the one of --script, or the demo's three (installed beside the
// assets) with the seeds their headers name. Nothing when a script is bad.
std::optional<std::vector<RecordedSession>> recordPlaylist(const CommandLine& options, engine::Size size,
                                                           const std::filesystem::path& assets,
                                                           const std::filesystem::path& data) {
    std::vector<RecordedSession> sessions;
    RecordingSetup setup{.size = size, .assets = assets};
    if (!options.script.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.script, ec)) {
            std::cerr << "surgery-game: no script at " << options.script.string() << std::endl;
            return std::nullopt;
        }
        setup.seed = options.seed.value_or(1);
        if (!options.dataDir.empty()) setup.settingsFile = data / "settings.txt";
        auto session = recordScript(options.script, setup, std::cerr);
        if (!session) return std::nullopt;
        sessions.push_back(std::move(*session));
    } else if (options.demo) {
        const auto folder = assets.parent_path() / "demo";
        for (const char* name : kDemoScripts) {
            setup.seed = scriptSeed(folder / name);
            auto session = recordScript(folder / name, setup, std::cerr);
            if (!session) {
                std::cerr << "surgery-game: the demo needs its scripts in " << folder.string() << std::endl;
                return std::nullopt;
            }
            sessions.push_back(std::move(*session));
        }
    }
    return sessions;
}

void setWindowIcon(SDL_Window* window, const std::filesystem::path& assets) {
    if (SDL_Surface* icon = IMG_Load((assets / "desktop-icon.png").c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The game in the window: the mouse and keys, the played scripts, the picture and the sound.
class DesktopWindow {
public:
    DesktopWindow(const CommandLine& options, WindowView& view, engine::Size size,
                  std::filesystem::path assets, std::filesystem::path data, std::vector<RecordedSession> playlist)
        : options_(options),
          view_(view),
          size_(size),
          assets_(std::move(assets)),
          data_(std::move(data)),
          config_(DesktopConfig::load(data_ / "desktop.ini")),
          mute_(config_.muted),
          overlay_(view.canvas(), assets_, size),
          playlist_(std::move(playlist)) {}

    ~DesktopWindow() {
        mute_.detach();
        // The game's settings are written as their store goes.
        Director::instance().reset(headlessServices(assets_, data_, {}, 0));
    }

    void run() {
        if (playlist_.empty()) startFreePlay();
        else startSession(0);
        auto& director = Director::instance();
        while (!quit_ && !director.hasEnded()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e);
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const int steps = pacer_.stepsDue(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
            for (int i = 0; i < steps && !director.hasEnded(); ++i) step();
            // Where drawing is slow (a software renderer), draw less often rather than let it hold
            // up the 60 steps a second: touches are read between frames, so a finger's moves
            // still land in frames of their own.
            const auto sinceDraw = std::chrono::steady_clock::now() - lastDraw_;
            if (steps > 0 && sinceDraw >= drawCost_ * 2) draw();
            SDL_Delay(2);
        }
    }

private:
    void startGame(std::optional<std::uint32_t> seed, const std::filesystem::path& gameData) {
        auto& director = Director::instance();
        Director::Services services;
        services.assets = std::make_unique<engine::AssetLocator>(assets_, gameData);
        services.audio = std::make_unique<engine::SdlAudioEngine>();
        services.settings = std::make_unique<engine::SettingsStore>(gameData / "settings.txt");
        services.bridge = std::make_unique<engine::DesktopHostBridge>(options_.verbose);
        if (seed) {
            services.seed = *seed;
            services.seeded = true;
        }
        mute_.detach();
        director.reset(std::move(services));
        mute_.attach();
        lifecycle_.reset();
        mouseDown_ = false;
        game::onSurfaceCreated(static_cast<int>(size_.width), static_cast<int>(size_.height));
    }

    void startFreePlay() {
        feeder_.reset();
        startGame(options_.seed, data_);
    }

    // A played script's game starts from the settings its runner started from: a fresh
    // folder, or, for --script with --data, the data folder itself.
    void startSession(std::size_t index) {
        current_ = index;
        const auto& session = playlist_[index];
        sessionData_.reset();
        std::filesystem::path gameData = data_;
        if (options_.demo || options_.dataDir.empty()) {
            sessionData_ = std::make_unique<TemporaryFolder>();
            gameData = sessionData_->path();
        }
        startGame(session.seed, gameData);
        feeder_.emplace(session);
    }

    void step() {
        auto& director = Director::instance();
        if (feeder_) {
            if (feeder_->finished(director.frameCount())) {
                // The demo goes on with the next surgery; after --script, the mouse takes over.
                if (options_.demo) startSession((current_ + 1) % playlist_.size());
                else feeder_.reset();
            }
            if (feeder_) feeder_->feed(director.frameCount());
        }
        director.stepFrame();
    }

    void draw() {
        auto& director = Director::instance();
        const auto drawStart = std::chrono::steady_clock::now();
        director.draw(view_);
        overlay_.draw(mute_.muted(), feeder_ ? feeder_->finger(director.frameCount()) : std::nullopt);
        // The screenshot shows what the window shows, signs included.
        if (screenshotWanted_) {
            screenshotWanted_ = false;
            const auto file = data_ / ("screenshot-" + std::to_string(++screenshots_) + ".png");
            if (view_.saveScreenshot(file)) std::cout << "screenshot saved to " << file.string() << std::endl;
        }
        view_.present();
        lastDraw_ = std::chrono::steady_clock::now();
        drawCost_ = lastDraw_ - drawStart;
    }

    void toggleMute() {
        config_.muted = !config_.muted;
        mute_.setMuted(config_.muted);
        if (!config_.save(data_ / "desktop.ini"))
            std::cerr << "surgery-game: cannot write " << (data_ / "desktop.ini").string() << std::endl;
    }

    void touch(Phase phase, int x, int y) {
        // A script being played owns the touches.
        if (feeder_) return;
        const auto p = view_.toGame({static_cast<float>(x), static_cast<float>(y)});
        Director::instance().touchDispatcher().queueSystemTouch(phase, 1, p);
    }

    void handle(const SDL_Event& e) {
        auto& input = Director::instance().touchDispatcher();
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    touch(Phase::Began, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) touch(Phase::Moved, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    touch(Phase::Ended, e.button.x, e.button.y);
                }
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                const auto key = e.key.keysym.sym;
                if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                    // Escape ends a played script or the demo; otherwise it is the back key.
                    if (feeder_ && key == SDLK_ESCAPE) quit_ = true;
                    else if (!feeder_) input.queueBackKey();
                } else if (key == SDLK_F11) {
                    view_.toggleFullScreen();
                } else if (key == SDLK_m) {
                    toggleMute();
                } else if (key == SDLK_F12) {
                    screenshotWanted_ = true;
                }
                break;
            }
            case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
            default: break;
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& e) {
        if (e.event == SDL_WINDOWEVENT_CLOSE) {
            quit_ = true;
            return;
        }
        // A played script keeps to its own frames, so it plays on when the window is left.
        if (feeder_) return;
        if (e.event == SDL_WINDOWEVENT_MINIMIZED || e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (mouseDown_) {
                mouseDown_ = false;
                Director::instance().touchDispatcher().queueSystemTouch(Phase::Cancelled, 1, {0, 0});
            }
            lifecycle_.background();
        } else if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            lifecycle_.foreground();
        }
    }

    const CommandLine& options_;
    WindowView& view_;
    engine::Size size_;
    std::filesystem::path assets_, data_;
    DesktopConfig config_;
    SoundMute mute_;
    Overlay overlay_;
    Lifecycle lifecycle_;
    FramePacer pacer_;
    std::chrono::steady_clock::time_point lastDraw_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration drawCost_ = std::chrono::steady_clock::duration::zero();
    bool mouseDown_ = false;
    bool quit_ = false;
    bool screenshotWanted_ = false;
    int screenshots_ = 0;
    std::vector<RecordedSession> playlist_;
    std::size_t current_ = 0;
    std::optional<InputFeeder> feeder_;
    std::unique_ptr<TemporaryFolder> sessionData_;
};

}  // namespace

int runDesktop(const CommandLine& options) {
    Director::instance().setLogToTerminal(options.verbose);
    const auto assets = options.assetsDir.empty() ? defaultAssetFolder() : options.assetsDir;
    if (!checkAssetFolder(assets)) return 2;
    const auto data = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        // Without a sound card the window still works.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << std::endl;
            return 1;
        }
    }
    const auto windowSize = chooseWindowSize(options);
    // A played script runs at the runner's size unless told otherwise, and the demo's scripts
    // at the size they are written for; the window shows the game scaled.
    const auto runnerSize = DriverOptions{}.size;
    const auto size = options.demo ? runnerSize : !options.script.empty() ? options.size.value_or(runnerSize) : windowSize;
    auto playlist = recordPlaylist(options, size, assets, data);
    if (!playlist) {
        SDL_Quit();
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow(kProductName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(windowSize.width), static_cast<int>(windowSize.height),
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    auto view = WindowView::create(window, size);
    if (!window || !view) {
        std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << std::endl;
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    setWindowIcon(window, assets);
    DisplayWatch displayWatch(window);

    // The same trace as the runner's, for seeing what a session in the window did.
    auto& director = Director::instance();
    director.trace().setClock([] { return Director::instance().gameTime(); });
    std::ofstream trace;
    int traceListener = 0;
    if (!options.trace.empty()) {
        trace.open(options.trace, std::ios::out | std::ios::trunc);
        if (!trace) std::cerr << "surgery-game: cannot write the trace " << options.trace.string() << std::endl;
        traceListener = director.trace().addListener([&trace](const engine::TraceEvent& e) { trace << e.toJson() << '\n' << std::flush; });
    }
    {
        DesktopWindow game(options, *view, size, assets, data, std::move(*playlist));
        game.run();
    }
    if (traceListener) director.trace().removeListener(traceListener);
    view.reset();
    SDL_DestroyWindow(window);
    displayWatch.settle();
    SDL_Quit();
    return 0;
}

}  // namespace platform
