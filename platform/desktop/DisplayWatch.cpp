#include "platform/desktop/DisplayWatch.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"

#ifdef SURGERY_GAME_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef SURGERY_GAME_X11
namespace {

// Xlib takes plain functions, so the handler it had before ours lives here, for the errors that
// are not about our window being gone.
XErrorHandler& previousErrorHandler() {
    static XErrorHandler handler = nullptr;
    return handler;
}

bool& windowWasDestroyed() {
    static bool gone = false;
    return gone;
}

int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        // The window was destroyed from outside: end as the window manager's close does.
        windowWasDestroyed() = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
    }
    return previousErrorHandler() ? previousErrorHandler()(display, error) : 0;
}

[[noreturn]] int onDisplayLost(Display*) {
    // Nothing can be drawn any more, and Xlib must not be called again; the settings can still
    // be kept.
    DisplayWatch::exitWithoutWindow(0);
}

}  // namespace

bool DisplayWatch::windowGone() const { return windowWasDestroyed(); }

DisplayWatch::DisplayWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display_ = info.info.x11.display;
    previousErrorHandler() = XSetErrorHandler(onXError);
    XSetIOErrorHandler(onDisplayLost);
}

void DisplayWatch::settle() {
    if (display_) XSync(static_cast<Display*>(display_), False);
}
#else
DisplayWatch::DisplayWatch(SDL_Window*) {}
void DisplayWatch::settle() {}
bool DisplayWatch::windowGone() const { return false; }
#endif

void DisplayWatch::exitWithoutWindow(int status) {
    engine::Director::instance().settings().flush();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

}  // namespace platform
