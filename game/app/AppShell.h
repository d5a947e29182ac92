#pragma once
// The game's application object: the launch sequence, and what happens when the app goes to
// the background and comes back.
#include "engine/director/Application.h"
#include "game/app/GameEntry.h"

namespace game {

class AppShell : public engine::Application {
public:
    explicit AppShell(LaunchOptions options = {}) : options_(std::move(options)) {}

    /// Writes the launch settings, starts the music when allowed and runs the title screen.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    [[nodiscard]] const LaunchOptions& launchOptions() const { return options_; }
    /// The running app's shell (nullptr when the application is not the game's).
    [[nodiscard]] static AppShell* current();

    /// The title screen's promotion in this launch: the feed is fetched once, and its pop-up
    /// shown once an app has been picked.
    struct TitlePromo {
        bool fetched = false, picked = false, shown = false;
    };
    TitlePromo titlePromo;

private:
    LaunchOptions options_;
};

}  // namespace game
