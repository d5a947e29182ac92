#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace platform {

namespace {

using engine::Director;
using Phase = engine::TouchDispatcher::Phase;

engine::TouchDispatcher& touches() { return Director::instance().touchDispatcher(); }

}  // namespace

SdlInput::Result SdlInput::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return Result::Quit;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger, e.type); return Result::Handled;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            if (platform_ != SdlPlatform::Desktop) return Result::Ignored;
            mouse(e);
            return Result::Handled;
        case SDL_KEYDOWN: key(e.key); return Result::Handled;
        case SDL_WINDOWEVENT: window(e.window); return Result::Handled;
        case SDL_APP_WILLENTERBACKGROUND: background(); return Result::Handled;
        case SDL_APP_DIDENTERFOREGROUND:
            // The phone's loop stood still while paused: that time is not game time.
            if (inBackground_) resumedFromPause_ = true;
            foreground();
            return Result::Handled;
        case SDL_RENDER_DEVICE_RESET: return Result::DeviceReset;
        // Only render targets lost their pixels: the letterbox's canvas, drawn anew each frame.
        case SDL_RENDER_TARGETS_RESET: return Result::Handled;
        default: return Result::Ignored;
    }
}

engine::Vec2 SdlInput::toGame(engine::Vec2 windowPixel) const {
    return windowToGame_ ? windowToGame_(windowPixel) : windowPixel;
}

int SdlInput::freeFingerId() const {
    int id = kMouseTouchId + 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& finger) { return finger.second == id; }))
        ++id;
    return id;
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    const FingerKey key{f.touchId, f.fingerId};
    const engine::Vec2 at = toGame({f.x * windowSize_.width, f.y * windowSize_.height});
    auto found = fingers_.find(key);
    if (type == SDL_FINGERDOWN) {
        // Away from the game a finger is not followed; one left down is a new touch.
        if (inBackground_) return;
        if (found != fingers_.end()) touches().queueSystemTouch(Phase::Cancelled, found->second, at);
        const int id = found != fingers_.end() ? found->second : freeFingerId();
        fingers_[key] = id;
        touches().queueSystemTouch(Phase::Began, id, at);
        return;
    }
    // A finger the game never saw go down (it went down in the background, or its touch was
    // cancelled when the app left) is nobody's.
    if (found == fingers_.end()) return;
    if (type == SDL_FINGERMOTION) {
        touches().queueSystemTouch(Phase::Moved, found->second, at);
        return;
    }
    touches().queueSystemTouch(Phase::Ended, found->second, at);
    fingers_.erase(found);
}

void SdlInput::mouse(const SDL_Event& e) {
    // Touch screens on the desktop arrive as fingers too; their copies as mouse events are left out.
    if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
    if (e.type == SDL_MOUSEMOTION) {
        if (mouseDown_)
            touches().queueSystemTouch(Phase::Moved, kMouseTouchId,
                                       toGame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    const engine::Vec2 at = toGame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        touches().queueSystemTouch(Phase::Began, kMouseTouchId, at);
    } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        touches().queueSystemTouch(Phase::Ended, kMouseTouchId, at);
    }
}

// Repeats are dropped, so holding the key down goes back once.
void SdlInput::key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    const SDL_Keycode sym = k.keysym.sym;
    const bool desktopBack = platform_ == SdlPlatform::Desktop && (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE);
    if (sym == SDLK_AC_BACK || desktopBack) touches().queueBackKey();
}

void SdlInput::window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowResized(w);
    // The phone's lifecycle comes as the app events; a desktop window leaves when minimised or
    // unfocused.
    if (platform_ != SdlPlatform::Desktop) return;
    if (w.event == SDL_WINDOWEVENT_MINIMIZED || w.event == SDL_WINDOWEVENT_FOCUS_LOST) background();
    else if (w.event == SDL_WINDOWEVENT_RESTORED || w.event == SDL_WINDOWEVENT_FOCUS_GAINED) foreground();
}

void SdlInput::windowResized(const SDL_WindowEvent& w) {
    // Fingers are fractions of the window as it is now; the game keeps its size and the
    // window's letterbox maps them back to it.
    windowSize_ = {static_cast<float>(w.data1), static_cast<float>(w.data2)};
}

// The position of these cancels is a placeholder (0, 0), not where the finger or mouse last was.
void SdlInput::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        touches().queueSystemTouch(Phase::Cancelled, kMouseTouchId, {0, 0});
    }
    for (const auto& [key, id] : fingers_) touches().queueSystemTouch(Phase::Cancelled, id, {0, 0});
    fingers_.clear();
}

void SdlInput::background() {
    // Comes before the check and before the director's call, so the cancels are queued while the
    // game is still in front, and a mouse press made while away is cancelled by a repeated call.
    cancelAll();
    if (inBackground_) return;
    inBackground_ = true;
    Director::instance().enterBackground();
}

void SdlInput::foreground() {
    // Gaining focus without having left, as when the window first opens, is not a return.
    if (!inBackground_) return;
    inBackground_ = false;
    Director::instance().enterForeground();
}

}  // namespace platform
