/*
 * Dates input events on SDL's clock, so that a loop can tell which step each belongs to. The
 * caller passes the queue's first event to moment() and, once it is removed, to taken(). Between
 * the two, nextInput_ carries the time of an X message over to the input event behind it.
 */
#include "platform/sdl/EventMoments.h"

#include <SDL.h>

#ifdef SURGERY_GAME_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

#ifdef SURGERY_GAME_X11
/// The server's time of an X input event.
std::optional<Uint32> serverTime(const XEvent& x) {
    switch (x.type) {
        case ButtonPress:
        case ButtonRelease: return static_cast<Uint32>(x.xbutton.time);
        case MotionNotify: return static_cast<Uint32>(x.xmotion.time);
        case KeyPress:
        case KeyRelease: return static_cast<Uint32>(x.xkey.time);
        default: return std::nullopt;
    }
}
#endif

}  // namespace

void EventMoments::watch(SDL_Window* window) {
#ifdef SURGERY_GAME_X11
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        serverTimes_ = true;
        // SDL leaves these messages off by default; without them no server time would arrive.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#else
    (void)window;
#endif
}

bool EventMoments::isInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        default: return false;
    }
}

std::optional<Uint32> EventMoments::moment(const SDL_Event& e) {
    if (!serverTimes_) return isInput(e) ? std::optional<Uint32>(e.common.timestamp) : std::nullopt;
#ifdef SURGERY_GAME_X11
    // SDL sends the X event's message just before the events it makes of it.
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
        if (const auto server = serverTime(e.syswm.msg->msg.x11.event)) {
            // Server 5000 stamped 5200 gives 200; 6000 stamped 6050 lowers it to 50; 6100 stamped
            // 6400 keeps 50 and is dated 6150.
            const Uint32 offset = e.common.timestamp - *server;
            // Compared as a signed difference: both clocks wrap after 49 days.
            if (!offset_ || static_cast<Sint32>(offset - *offset_) < 0) offset_ = offset;
            nextInput_ = *server + *offset_;
            return *nextInput_;  // the message goes with its event
        } else {
            // A message without an input time must not leave an older one for the next input.
            nextInput_.reset();
        }
    }
#endif
    if (!isInput(e)) return std::nullopt;
    return nextInput_ ? *nextInput_ : e.common.timestamp;
}

void EventMoments::taken(const SDL_Event& e) {
    // Other events taken in between leave the pending moment alone.
    if (isInput(e)) nextInput_.reset();
}

}  // namespace platform
