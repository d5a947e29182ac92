#pragma once
// The desktop's own settings, kept beside the game's in the data folder ("desktop.ini",
// key=value lines), so that the game's settings stay the game's: muting the window never
// touches its "sound" key.
#include <filesystem>

namespace platform {

struct DesktopConfig {
    bool muted = false;

    /// The defaults when the file is missing or unreadable; unknown lines are ignored.
    static DesktopConfig load(const std::filesystem::path& file);
    /// Whole or not at all (written aside, then renamed over the old file).
    bool save(const std::filesystem::path& file) const;
};

}  // namespace platform
