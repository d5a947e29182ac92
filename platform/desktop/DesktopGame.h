#pragma once
namespace platform {

struct CommandLine;

/// The game's name for players: the window's title, the desktop entry's and the logo's.
inline constexpr const char* kProductName = "Kids Clinic";

/// The game in a real SDL2 window: the mouse is the finger, Escape or Backspace the back key,
/// minimising or losing focus sends the game to the background, F11 full screen, M mutes,
/// F12 saves a screenshot; with a script or the demo, the window plays it at real speed.
int runDesktop(const CommandLine& options);

}  // namespace platform
