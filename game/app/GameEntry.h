#pragma once
// The game library's entries, called by the platform.
namespace game {

/// The renderer created a rendering surface of this size in pixels. The first call sets the
/// window size, creates the application and launches it; later calls change nothing.
void onSurfaceCreated(int width, int height);

}  // namespace game
