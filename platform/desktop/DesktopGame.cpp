#include "platform/desktop/DesktopGame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/ReplacedFile.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/GameEntry.h"
#include "game/app/ScreenRegistry.h"
#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/DesktopLinks.h"
#include "platform/desktop/DisplayWatch.h"
#include "platform/desktop/Overlay.h"
#include "platform/desktop/ParentalGateView.h"
#include "platform/desktop/ScriptPlayback.h"
#include "platform/desktop/SoundMute.h"
#include "platform/sdl/WindowView.h"
#include "platform/common/CommandLine.h"
#include "platform/common/GameDriver.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/SdlGameLoop.h"

namespace platform {

namespace {

using engine::Director;

// The demo's surgeries, in the order they are played.
constexpr const char* kDemoScripts[] = {"stomach-surgery.script", "kidney-surgery.script", "lungs-surgery.script"};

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

// The scripts the window plays: the one of --script (its header's seed, start screen and
// character where the command line names none), or the demo's three (installed beside the
// assets) as their headers say. Nothing when a script is bad.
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
        setup.seed = options.seed;
        setup.start = options.start;
        setup.character = options.character;
        setup.frameLimit = options.frameLimit;
        if (!options.dataDir.empty()) setup.settingsFile = data / "settings.txt";
        auto session = recordScript(options.script, setup, std::cerr);
        if (!session) return std::nullopt;
        sessions.push_back(std::move(*session));
    } else if (options.demo) {
        // Installed as share/surgery-game/{assets,demo}, built as build/<preset>/{assets,demo}.
        auto assetFolder = assets.lexically_normal();
        if (!assetFolder.has_filename()) assetFolder = assetFolder.parent_path();
        const auto folder = assetFolder.parent_path() / "demo";
        for (const char* name : kDemoScripts) {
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

// Whether files can be made in the folder (made first when missing); the reason when not.
bool folderIsWritable(const std::filesystem::path& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    std::string probe = (folder / ".write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    close(fd);
    std::filesystem::remove(probe, ec);
    return true;
}

void setWindowIcon(SDL_Window* window, const std::filesystem::path& assets) {
    if (SDL_Surface* icon = IMG_Load((assets / "desktop-icon.png").c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The same trace as the runner's, for seeing what a session in the window did.
class TraceFile {
public:
    explicit TraceFile(const std::filesystem::path& file) {
        if (file.empty()) return;
        out_.open(file, std::ios::out | std::ios::trunc);
        if (!out_) std::cerr << "surgery-game: cannot write the trace " << file.string() << std::endl;
        auto& trace = Director::instance().trace();
        trace.setClock([] { return Director::instance().gameTime(); });
        listener_ =
            trace.addListener([this](const engine::TraceEvent& e) { out_ << e.toJson() << '\n'
                                                                         << std::flush; });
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

bool isLifecycleEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    const auto w = e.window.event;
    return w == SDL_WINDOWEVENT_MINIMIZED || w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_RESTORED ||
           w == SDL_WINDOWEVENT_FOCUS_GAINED;
}

bool isMouseEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
}

// The desktop's part of the window, plugged into the shared loop: its keys (F11, M, F12), the
// scaled picture and the mouse mapped back, the signs over the picture, the parents' gate in
// front of the links, and the scripts played.
class DesktopWindow {
public:
    DesktopWindow(const CommandLine& options, SdlGameLoop& loop, WindowView& view, engine::Size size,
                  std::filesystem::path assets, std::filesystem::path data, bool dataWritable,
                  std::vector<RecordedSession> playlist)
        : trace_(std::make_unique<TraceFile>(options.trace)),
          options_(options),
          view_(view),
          size_(size),
          assets_(std::move(assets)),
          data_(std::move(data)),
          dataWritable_(dataWritable),
          config_(DesktopConfig::load(data_ / "desktop.ini")),
          mute_(config_.muted),
          overlay_(view.canvas(), assets_, size),
          gate_(view.canvas(), assets_, size),
          playlist_(std::move(playlist)) {
        auto& hooks = loop.hooks();
        hooks.onEvent = [this](const SDL_Event& e) { return handle(e); };
        hooks.beforeStep = [this] { beforeStep(); };
        hooks.drawOverlay = [this](engine::SdlRenderer& renderer) { drawOverlay(renderer); };
        // A played script launches as its runner did, without the promotion.
        if (playlist_.empty()) {
            startGame(options_.seed, data_,
                      {.promoServer = options_.promoServer, .promoOverTitle = !options_.promoServer.empty()});
            if (!options_.start.empty()) startScreenNow(options_.start, options_.character.value_or(1));
        } else {
            startSession(0);
        }
    }

    /// A played script's status, as the runner gave it (0 for the demo and for the mouse).
    [[nodiscard]] int exitStatus() const { return options_.demo || playlist_.empty() ? 0 : playlist_.front().status; }

    ~DesktopWindow() {
        // The trace ends with the game; the game's settings are written as their store goes.
        trace_.reset();
        mute_.detach();
        Director::instance().reset(headlessServices(assets_, data_, {}, 0));
    }

private:
    // The surface entry at the game's size, which stays the game's whatever the window does.
    void startGame(std::optional<std::uint32_t> seed, const std::filesystem::path& gameData,
                   const game::LaunchOptions& launch = {}) {
        Director::Services services;
        services.assets = std::make_unique<engine::AssetLocator>(assets_, gameData);
        services.assets->setLocales(preferredLocales(options_));
        services.audio = std::make_unique<engine::SdlAudioEngine>();
        services.settings = std::make_unique<engine::SettingsStore>(gameData / "settings.txt");
        services.bridge = std::make_unique<LinkHostBridge>(options_.verbose, config_.links,
                                                           [this](const std::string& url) { askForLink(url); });
        if (seed) {
            services.seed = *seed;
            services.seeded = true;
        }
        mute_.detach();
        Director::instance().reset(std::move(services));
        mute_.attach();
        game::onSurfaceCreated(static_cast<int>(size_.width), static_cast<int>(size_.height), launch);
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
        if (!session.start.empty()) startScreenNow(session.start, session.character);
        feeder_.emplace(session);
    }

    void beforeStep() {
        if (!feeder_) return;
        const auto frame = Director::instance().frameCount();
        if (feeder_->finished(frame)) {
            // The demo goes on with the next surgery; after --script, the mouse takes over.
            if (options_.demo) {
                startSession((current_ + 1) % playlist_.size());
            } else {
                feeder_.reset();
                scriptStopped_ = playlist_[current_].stopReason;
            }
        }
        if (feeder_) feeder_->feed(Director::instance().frameCount());
    }

    void drawOverlay(engine::SdlRenderer& renderer) {
        overlay_.draw({.muted = mute_.muted(),
                       .unsaved = !dataWritable_,
                       .finger = feeder_ ? feeder_->finger(Director::instance().frameCount()) : std::nullopt,
                       .scriptStopped = scriptStopped_});
        gate_.draw();
        // The screenshot shows what the window shows, signs included.
        if (screenshotWanted_) {
            screenshotWanted_ = false;
            const auto file = data_ / ("screenshot-" + std::to_string(++screenshots_) + ".png");
            if (view_.saveScreenshot(renderer, file)) std::cout << "screenshot saved to " << file.string() << std::endl;
            else std::cerr << "surgery-game: cannot save the screenshot " << file.string() << std::endl;
        }
    }

    void toggleMute() {
        config_.muted = !config_.muted;
        mute_.setMuted(config_.muted);
        if (!config_.save(data_ / "desktop.ini"))
            std::cerr << "surgery-game: cannot write " << (data_ / "desktop.ini").string() << std::endl;
    }

    // A link the game asks for: a web address opens in the browser once the parents' gate is
    // answered. A played script, which cannot answer it, opens none.
    void askForLink(const std::string& url) {
        if (!mayOpenInBrowser(url)) {
            std::cerr << "surgery-game: refused to open \"" << url << "\": only web pages open in the browser"
                      << std::endl;
            return;
        }
        if (feeder_) {
            if (options_.verbose) std::cout << "a played script opens no link: " << url << std::endl;
            return;
        }
        if (gate_.open(url) && options_.verbose)
            std::cout << "parents' gate for " << url << ": " << gate_.question() << std::endl;
    }

    void gateAnswered(ParentalGateView::Outcome outcome) {
        using Outcome = ParentalGateView::Outcome;
        const auto& url = gate_.url();
        if (outcome == Outcome::Passed) {
            if (SDL_OpenURL(url.c_str()) != 0)
                std::cerr << "surgery-game: cannot open " << url << ": " << SDL_GetError() << std::endl;
            else if (options_.verbose)
                std::cout << "parents' gate passed: " << url << " opens in the browser" << std::endl;
        } else if (options_.verbose && outcome == Outcome::Wrong) {
            std::cout << "parents' gate: not the answer, " << url << " stays shut; asked again: " << gate_.question()
                      << std::endl;
        } else if (options_.verbose && outcome == Outcome::Closed) {
            std::cout << "parents' gate closed: " << url << " stays shut" << std::endl;
        }
    }

    // While the gate is open it takes the mouse and the keys (the window's own keys still work).
    bool handleGate(const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) {
            gateAnswered(gate_.key(e.key.keysym.sym));
            return true;
        }
        if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT) {
            const auto point = view_.toGame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            gateAnswered(gate_.mouse(e.type == SDL_MOUSEBUTTONDOWN, point));
            return true;
        }
        return isMouseEvent(e) || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    }

    // True for the events the desktop takes for itself.
    bool handle(const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            switch (e.key.keysym.sym) {
                case SDLK_F11: view_.toggleFullScreen(); return true;
                case SDLK_m: toggleMute(); return true;
                case SDLK_F12: screenshotWanted_ = true; return true;
                default: break;
            }
        }
        if (gate_.isOpen()) return handleGate(e);
        if (!feeder_) return false;
        // A played script owns the touches and keeps to its own frames, so it plays on when the
        // window is left; Escape ends it.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return true;
        }
        return isMouseEvent(e) || isLifecycleEvent(e) || e.type == SDL_KEYDOWN;
    }

    std::unique_ptr<TraceFile> trace_;
    const CommandLine& options_;
    WindowView& view_;
    engine::Size size_;
    std::filesystem::path assets_, data_;
    bool dataWritable_;
    DesktopConfig config_;
    SoundMute mute_;
    Overlay overlay_;
    ParentalGateView gate_;
    std::string scriptStopped_;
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
    std::string why;
    const bool dataWritable = folderIsWritable(data, why);
    if (!dataWritable)
        std::cerr << "surgery-game: cannot write to the data folder " << data.string() << " (" << why
                  << "): the settings, the muting and screenshots are not kept" << std::endl;
    engine::removeStaleTemporaryFiles(data);
    // A start screen of no name would show the title while saying nothing.
    const auto screens = game::ScreenRegistry::names();
    if (!options.start.empty() && std::find(screens.begin(), screens.end(), options.start) == screens.end()) {
        std::cerr << "surgery-game: no screen named '" << options.start << "'" << std::endl;
        return 2;
    }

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
    const auto size = options.demo              ? runnerSize
                      : !options.script.empty() ? options.size.value_or(runnerSize)
                                                : windowSize;
    auto playlist = recordPlaylist(options, size, assets, data);
    if (!playlist) {
        SDL_Quit();
        return 2;
    }
    SDL_Window* window = SdlGameLoop::openWindow(SdlPlatform::Desktop, kProductName, windowSize);
    if (!window) {
        std::cerr << "surgery-game: cannot open a window: " << SDL_GetError() << std::endl;
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowResizable(window, SDL_TRUE);
    setWindowIcon(window, assets);
    DisplayWatch displayWatch(window);
    int status = 0;
    {
        SdlGameLoop loop(SdlPlatform::Desktop, window, size);
        loop.setFollowsSystemLocale(!options.locale);
        WindowView* view = loop.view();
        if (view) {
            DesktopWindow game(options, loop, *view, size, assets, data, dataWritable, std::move(*playlist));
            loop.run();
            status = game.exitStatus();
        } else {
            std::cerr << "surgery-game: cannot draw into the window: " << SDL_GetError() << std::endl;
            status = 1;
        }
    }
    // SDL asks a window it takes down whether it is mapped and then waits for it to be unmapped;
    // for a window destroyed from outside the answer is garbage and the wait can last for ever.
    if (displayWatch.windowGone()) DisplayWatch::exitWithoutWindow(status);
    SDL_DestroyWindow(window);
    displayWatch.settle();
    SDL_Quit();
    return status;
}

}  // namespace platform
