#pragma once
// SDL's events as the game's input and lifecycle: fingers (coordinates 0..1 of the window) and,
// on the desktop, the mouse become touches in window pixels with one id per finger; the back
// key; the app going to the background and coming back, each exactly once per change.
#include <SDL_events.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/core/Geometry.h"

namespace platform {

/// Where the loop runs: the desktop window or the phone's full-screen surface.
enum class SdlPlatform { Desktop, Phone };

class SdlInput {
public:
    /// The mouse's touch id; fingers take the lowest ids above it that are free.
    static constexpr int kMouseTouchId = 1;

    explicit SdlInput(SdlPlatform platform) : platform_(platform) {}

    /// The window's size (in the mouse's units), which finger coordinates are fractions of; a
    /// window that changes size later says so in its events.
    void setWindowSize(engine::Size size) { windowSize_ = size; }
    /// A window point (origin upper left) to the game's system point: the same point unless
    /// the window letterboxes the game (a resized desktop window, a phone's surface that
    /// changed size after launch).
    void setWindowToGame(std::function<engine::Vec2(engine::Vec2)> map) { windowToGame_ = std::move(map); }

    enum class Result { Ignored, Handled, Quit, DeviceReset };
    /// Gives one event to the running game.
    Result translate(const SDL_Event& e);

    /// The app leaves and comes back: touches still down are cancelled on the way out.
    void background();
    void foreground();
    [[nodiscard]] bool inBackground() const { return inBackground_; }
    /// True once after the app came back from a pause that stopped the loop (the phone's).
    bool takeResumedFromPause() { return std::exchange(resumedFromPause_, false); }

private:
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    void finger(const SDL_TouchFingerEvent& f, Uint32 type);
    void mouse(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& k);
    void window(const SDL_WindowEvent& w);
    /// The window took a new size: split screen, a foldable, a late inset change.
    void windowResized(const SDL_WindowEvent& w);
    [[nodiscard]] engine::Vec2 toGame(engine::Vec2 windowPixel) const;
    int freeFingerId() const;
    void cancelAll();

    SdlPlatform platform_;
    engine::Size windowSize_;
    std::function<engine::Vec2(engine::Vec2)> windowToGame_;
    std::map<FingerKey, int> fingers_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    bool resumedFromPause_ = false;
};

}  // namespace platform
