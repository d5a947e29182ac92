#pragma once
// The desktop's own settings, kept beside the game's in the data folder ("desktop.ini",
// key=value lines), so that the game's settings stay the game's: muting the window never
// touches its "sound" key. The links out of the game are settings here too ("more_games",
// "privacy_policy", "rating"), the Android app's addresses unless a line says otherwise.
#include <filesystem>

#include "platform/desktop/DesktopLinks.h"

namespace platform {

struct DesktopConfig {
    bool muted = false;
    Links links = Links::defaults();

    /// The defaults when the file is missing or unreadable; unknown lines are ignored.
    static DesktopConfig load(const std::filesystem::path& file);
    /// Whole or not at all (written aside, then renamed over the old file). Only the links that
    /// differ from the defaults are written, so that new defaults reach every player.
    bool save(const std::filesystem::path& file) const;
};

}  // namespace platform
