#pragma once
// The window's end when the display goes: on X11, a window destroyed from outside ends the game
// as a close does, and a lost connection to the display flushes the settings and exits with
// status 0 (Xlib would otherwise end the process with status 1).
struct SDL_Window;

namespace platform {

/// After the window is made; nothing on other video drivers.
void watchDisplay(SDL_Window* window);

}  // namespace platform
