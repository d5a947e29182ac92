/*
 * Runs a script in a game driver of its own, keeps the inputs that run sent, and later replays
 * them by frame number into the running game. InputFeeder holds only a pointer to the session
 * recordScript returns, so the session must outlive it. The feeder moves through the inputs with
 * one forward index, so frame numbers passed to feed should not go down; finished and finger only
 * read the state that feed leaves.
 */
#include "platform/desktop/ScriptPlayback.h"

#include <stdlib.h>

#include <ostream>
#include <sstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/headless/ScriptRunner.h"

namespace platform {

namespace {

using Phase = engine::TouchDispatcher::Phase;

// How long the finger stays in view after it lifts.
constexpr std::uint64_t kFingerAfterLiftFrames = 12;

}  // namespace

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the six X's in place, so the string must be writable; on failure path_
    // stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "surgery-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::optional<RecordedSession> recordScript(const std::filesystem::path& script, const RecordingSetup& setup,
                                            std::ostream& err) {
    auto parsed = parseScript(script, err);
    if (!parsed) return std::nullopt;
    const auto& header = parsed->header;
    RecordedSession session;
    session.script = script;
    // The setup wins over the header, and the header over the default: no seed in the setup and 7
    // in the header gives 7.
    session.seed = setup.seed.value_or(header.seed.value_or(1));
    session.start = setup.start.empty() ? header.start : setup.start;
    session.character = setup.character.value_or(header.character.value_or(1));
    DriverOptions options;
    options.size = setup.size;
    options.seed = session.seed;
    options.assetsDir = setup.assets;
    options.frameLimit = setup.frameLimit;
    // The runner's settings start as the window's will.
    TemporaryFolder data;
    std::error_code ec;
    if (!setup.settingsFile.empty() && std::filesystem::is_regular_file(setup.settingsFile, ec))
        std::filesystem::copy_file(setup.settingsFile, data.path() / "settings.txt", ec);
    options.dataDir = data.path();
    // The driver is declared after the folder it uses, so it is destroyed first and the folder is
    // removed behind it.
    GameDriver driver(options);
    driver.launch();
    if (!session.start.empty() && !startScreenNow(session.start, session.character)) {
        err << "surgery-game: no screen named '" << session.start << "'\n";
        return std::nullopt;
    }
    std::ostringstream why;
    // A failing status does not end the recording: the inputs and frames up to the stop are still
    // returned.
    session.status = runScript(driver, *parsed, why);
    session.stopReason = why.str();
    while (!session.stopReason.empty() && session.stopReason.back() == '\n') session.stopReason.pop_back();
    err << why.str();
    session.inputs = driver.inputLog();
    session.frames = engine::Director::instance().frameCount();
    return session;
}

void InputFeeder::feed(std::uint64_t frame) {
    auto& input = engine::Director::instance().touchDispatcher();
    // Testing with <= also sends inputs of frames that were passed over: one recorded for frame 10
    // goes out if the next call is for 12.
    for (; next_ < session_->inputs.size() && session_->inputs[next_].frame <= frame; ++next_) {
        const auto& in = session_->inputs[next_];
        if (in.kind == "back") {
            input.queueBackKey();
            continue;
        }
        if (in.kind == "down") touchesDown_.push_back(nextTouchId_++);
        // A move or lift with no touch down is dropped, since back() below needs an entry.
        if (touchesDown_.empty()) continue;
        const Phase phase = in.kind == "down" ? Phase::Began : in.kind == "move" ? Phase::Moved : Phase::Ended;
        input.queueTouch(phase, touchesDown_.back(), in.point);
        lastPoint_ = in.point;
        if (phase == Phase::Ended) {
            touchesDown_.pop_back();
            liftedAt_ = frame;
        } else {
            liftedAt_.reset();
        }
    }
}

bool InputFeeder::finished(std::uint64_t frame) const {
    // A script may wait after its last touch, so running out of inputs is not enough.
    return next_ >= session_->inputs.size() && frame >= session_->frames;
}

std::optional<engine::Vec2> InputFeeder::finger(std::uint64_t frame) const {
    if (!touchesDown_.empty()) return lastPoint_;
    // A lift at frame 100 keeps the finger in view up to frame 111.
    if (liftedAt_ && frame < *liftedAt_ + kFingerAfterLiftFrames) return lastPoint_;
    return std::nullopt;
}

}  // namespace platform
