#pragma once
// The window's end when the display goes: on X11, a window destroyed from outside ends the game
// as a close does, and a lost connection to the display flushes the settings and exits with
// status 0 (Xlib would otherwise end the process with status 1).
struct SDL_Window;

namespace platform {

class DisplayWatch {
public:
    /// After the window is made; watches nothing on other video drivers.
    explicit DisplayWatch(SDL_Window* window);
    /// After the window is destroyed and before SDL quits: the display's answers to the last
    /// requests arrive while the watch is still in place (SDL puts Xlib's own handler back as
    /// it quits, and that one would end the process on the errors of a destroyed window).
    void settle();
    /// True once the display said the window is gone (destroyed from outside).
    [[nodiscard]] bool windowGone() const;
    /// Ends the process without taking the window down: SDL would wait for a gone window to be
    /// unmapped, which never comes. The settings are kept first.
    [[noreturn]] static void exitWithoutWindow(int status);

private:
    void* display_ = nullptr;
};

}  // namespace platform
