#pragma once
namespace platform {

struct CommandLine;

/// The game in a real SDL2 window: the mouse is the finger, Escape or Backspace the back key,
/// minimising or losing focus sends the game to the background, F12 saves a screenshot.
int runDesktop(const CommandLine& options);

}  // namespace platform
