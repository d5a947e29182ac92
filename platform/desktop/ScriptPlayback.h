#pragma once
// A runner script played in the window at real speed. The script runs first in the headless
// driver, on its virtual clock, at the window's game size and seed; the touches it sent are
// then handed to the window's game at the same frame numbers. The game plays the same for a
// seed, so the window shows the session the runner played.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "platform/common/GameDriver.h"

namespace platform {

struct RecordedSession {
    std::filesystem::path script;
    /// How the runner launched, which the window's game repeats: the seed, and the screen
    /// opened right after the title (none when empty) for the character.
    std::uint32_t seed = 1;
    std::string start;
    int character = 1;
    std::vector<GameDriver::InputRecord> inputs;
    /// The frames the runner ran in all.
    std::uint64_t frames = 0;
    /// The runner's status: 1 when an expect failed or a target matched nothing, 3 past the
    /// frame limit (the window still plays what ran, to watch it).
    int status = 0;
    /// Why the runner stopped early ("FILE:LINE: reason"); empty when the script ran to its end.
    std::string stopReason;
};

struct RecordingSetup {
    engine::Size size;
    /// The command line's seed, start screen and character; the script's header fills in what
    /// they leave out (seed 1, no start screen and character 1 when it says nothing either).
    std::optional<std::uint32_t> seed;
    std::string start;
    std::optional<int> character;
    std::filesystem::path assets;
    /// Settings the window's game starts with (a copy is used); empty: fresh settings.
    std::filesystem::path settingsFile;
    /// The most frames the runner may run (0: no limit).
    std::uint64_t frameLimit = 0;
};

/// A fresh folder of its own, removed with it: the settings of a played script.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Nothing (with the reason on `err`) for a script that does not parse or names no screen; a
/// script that stops early is told on `err` and kept in the status and the stop reason.
std::optional<RecordedSession> recordScript(const std::filesystem::path& script, const RecordingSetup& setup,
                                            std::ostream& err);

/// Hands a recorded session's touches and back keys to the running game, frame by frame.
class InputFeeder {
public:
    explicit InputFeeder(const RecordedSession& session) : session_(&session) {}

    /// Queues what the runner sent before it ran frame `frame`.
    void feed(std::uint64_t frame);
    /// Everything is sent and the game has run as long as the runner did.
    [[nodiscard]] bool finished(std::uint64_t frame) const;
    /// Where to show the finger (window coordinates, origin lower left): while a touch is down
    /// and a moment after it lifts, so that a tap shows too.
    [[nodiscard]] std::optional<engine::Vec2> finger(std::uint64_t frame) const;

private:
    const RecordedSession* session_;
    std::size_t next_ = 0;
    std::vector<int> touchesDown_;
    int nextTouchId_ = 1;
    engine::Vec2 lastPoint_;
    std::optional<std::uint64_t> liftedAt_;
};

}  // namespace platform
