#pragma once
// The game library's entries, called by the platform.
#include <string>

namespace game {

/// What the platform asks of this launch beyond the game's own flow.
struct LaunchOptions {
    /// The promotion server's base address, written to its setting at launch; empty: unchanged.
    std::string promoServer;
    /// The title screen fetches the promotion feed (once a launch) and shows the pop-up over
    /// itself once an app has been picked (the desktop window with a promotion server).
    bool promoOverTitle = false;
};

/// The renderer created a rendering surface of this size in pixels. The first call sets the
/// window size, creates the application and launches it; later calls change nothing.
void onSurfaceCreated(int width, int height, const LaunchOptions& options = {});

}  // namespace game
