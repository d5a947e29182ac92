#pragma once
// The game's application object: the launch sequence, and what happens when the app goes to
// the background and comes back.
#include "engine/director/Application.h"

namespace game {

class AppShell : public engine::Application {
public:
    /// Writes the launch settings, starts the music when allowed and runs the title screen.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace game
