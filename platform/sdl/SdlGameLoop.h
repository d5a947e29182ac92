#pragma once
// The game in an SDL window, on the desktop and on the phone: the window (on the phone the
// whole surface of the activity), the surface entry at the window's pixel size, SDL's events
// as input and lifecycle, fixed steps of 1/60 s paced by the display, and drawing through
// SdlRenderer (on the phone SDL's GLES2 renderer).
//
// The window shows the game at its own size, letterboxed when the window's size differs
// (view()), with touches mapped back. The desktop plugs its own keys, an overlay and scripted
// touches into the hooks.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/render/SdlRenderer.h"
#include "game/app/GameEntry.h"
#include "platform/common/FramePacer.h"
#include "platform/sdl/EventMoments.h"
#include "platform/sdl/PresentLog.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowView.h"

struct SDL_Window;

namespace platform {

class SdlGameLoop {
public:
    struct Hooks {
        /// Sees every event first; returns true when it took the event for itself.
        std::function<bool(const SDL_Event&)> onEvent;
        /// Runs before each fixed step, e.g. to queue a script's touches for that step.
        std::function<void()> beforeStep;
        /// Runs before the game draws a frame, e.g. to draw it somewhere else than the window.
        std::function<void()> beforeDraw;
        /// Draws over the game's frame before it is shown.
        std::function<void(engine::SdlRenderer&)> drawOverlay;
    };

    /// Opens the window: on the phone SDL's one window over the activity's surface (the
    /// activity keeps the system bars hidden), on the desktop centred at `desktopSize`. Null
    /// (with the reason in the log) when it cannot.
    static SDL_Window* openWindow(SdlPlatform platform, const std::string& title, engine::Size desktopSize);

    /// Draws into `window` (which the caller keeps and closes after the loop), the game at
    /// `gameSize` (by default the window's pixels at the start), whatever size the window
    /// takes later.
    SdlGameLoop(SdlPlatform platform, SDL_Window* window, std::optional<engine::Size> gameSize = {});
    ~SdlGameLoop();
    SdlGameLoop(const SdlGameLoop&) = delete;
    SdlGameLoop& operator=(const SdlGameLoop&) = delete;

    /// The window's size in pixels: the size the game is launched at.
    [[nodiscard]] engine::Size surfacePixels() const { return surface_; }
    /// The renderer, or null when the window cannot be drawn into.
    [[nodiscard]] engine::SdlRenderer* renderer() const { return renderer_.get(); }
    /// The game's picture in the window, letterboxed when their sizes differ; null without a
    /// renderer.
    [[nodiscard]] WindowView* view() const { return view_.get(); }
    SdlInput& input() { return input_; }
    /// The hooks, to be set before the loop runs.
    Hooks& hooks() { return hooks_; }

    /// The surface entry: launches the game at the window's pixel size (later calls change
    /// nothing), with what the platform asks of this launch.
    void enterSurface(const game::LaunchOptions& options = {});
    /// Runs until the window closes or the game ends.
    void run();
    /// One turn of the loop: the events waiting, the steps due, a frame drawn if one is due.
    /// False once the loop should stop.
    bool turn();
    /// Gives the events waiting to the game (and the hooks). False on a quit request.
    bool pollEvents();
    /// The loop's clock in SDL's milliseconds, the time base of its events' timestamps
    /// (SDL_GetTicks64 unless a test gives its own, to make a pass late).
    void setClock(std::function<std::uint64_t()> millis) { clock_ = std::move(millis); }
    /// Whether the game's language follows the system's when it changes (not when the player
    /// chose one with --locale).
    void setFollowsSystemLocale(bool follows) { followsSystemLocale_ = follows; }

private:
    static std::int64_t nowNanos();
    /// Runs the steps due at `nowMillis`, each given the input that came in its time. False on
    /// a quit request.
    bool runSteps(int steps, std::uint64_t nowMillis);
    /// Gives the game, in order, the events waiting up to the first input made after
    /// `untilMillis`. False on a quit request.
    bool takeEvents(std::uint64_t untilMillis);
    /// Two moves this far apart are a frame apart, each its step's.
    static constexpr int kMovesApartMillis = 15;
    static constexpr int kStepMillis = 17;
    /// One event to the hooks and the game. False on a quit request.
    bool handle(const SDL_Event& e);
    /// Whether the app comes back, in the events waiting, from a pause that stopped the loop.
    [[nodiscard]] bool comesBackFromPause() const;
    /// True when a frame was shown.
    bool drawIfDue(int steps);
    /// SDL's render device reset: the GPU's textures, and on the phone the GL context, are gone.
    void renderDeviceReset();
    /// The system's language changed (SDL_LOCALECHANGED): the images loaded from now on are the
    /// new language's.
    void followLocaleChange();
    /// Sleeps until the next step is due (on the phone, after a shown frame, vsync waited).
    void waitForNextStep(bool shown);

    SdlPlatform platform_;
    SDL_Window* window_;
    Hooks hooks_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<WindowView> view_;
    engine::Size surface_;
    engine::Size gameSize_;
    SdlInput input_;
    FramePacer pacer_;
    std::function<std::uint64_t()> clock_;
    EventMoments moments_;
    std::chrono::steady_clock::time_point lastDraw_;
    std::chrono::steady_clock::duration drawCost_{};
    bool followsSystemLocale_ = true;
    PresentLog presentLog_;
};

}  // namespace platform
