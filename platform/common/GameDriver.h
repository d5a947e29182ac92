#pragma once
// Drives the real game without a window: a virtual clock, touches by window point or selector,
// the trace of everything the game did. The scripted runner and the game tests share it.
//
// Selectors (TARGET in scripts):
//   "X Y"                 a window point (origin lower left)
//   "@image:NAME"         the first node, depth-first in add order, whose current image is NAME
//   "@image:NAME#K"       the K-th such node (from 1)
//   "@tag:T1/T2/..."      a path of tags from the running screen's layer
//   any selector + "+DX,DY" offsets the point (either may be negative: "+-12,4")
// A selector's point is the centre of the node's bounding box in window coordinates; selectors
// match hidden nodes too; a menu item's image is its normal image.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"

namespace engine {
class Node;
class Scene;
class SdlRenderer;
class RecordingHostBridge;
}  // namespace engine

namespace platform {

struct DriverOptions {
    engine::Size size{720, 1280};
    std::uint32_t seed = 1;
    /// Settings and downloads; empty: a fresh temporary folder, removed with the driver.
    std::filesystem::path dataDir;
    /// Empty: the built asset folder (SURGERY_GAME_ASSETS env, else the build tree's assets).
    std::filesystem::path assetsDir;
    /// The most frames the driver runs in all (0: no limit); past it time stands still.
    std::uint64_t frameLimit = 0;
    /// The promotion server's base address for this launch (--promo-server); empty: unchanged.
    std::string promoServer;
    /// The title screen shows the promotion as the desktop window does with a server.
    bool promoOverTitle = false;
    /// The languages to play in, most preferred first (empty: English).
    std::vector<std::string> locales;
};

class GameDriver {
public:
    explicit GameDriver(DriverOptions options = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    /// The surface entry: the game launches on its title screen.
    void launch();
    /// After launch: writes "characerSelect" = character and replaces the title at once,
    /// without a transition, with the named screen. False when no such screen exists.
    bool startScreen(const std::string& className, int character);

    // --- the cross-promotion, as the host layer would drive it ---
    /// Writes "shouldDownloadXML" = true and asks a new feed client to call for information,
    /// then settles the requests that start (see settleHttp).
    void promoFetch();
    /// Adds a promotion pop-up over the running screen (no frame).
    void promoShow();
    /// Runs frames until no HTTP request is pending, each frame once a completion is ready (in
    /// real time, within the client's timeouts): one frame per round of requests. Returns the
    /// frames run.
    int settleHttp();

    // --- time ---
    void frames(int count);
    /// round(seconds × 60) frames (none for a negative or non-finite time).
    void wait(double seconds);
    [[nodiscard]] double time() const;
    /// Whether a frame was held back because the run reached its frame limit.
    [[nodiscard]] bool frameLimitReached() const { return frameLimitReached_; }
    [[nodiscard]] std::uint64_t frameLimit() const { return options_.frameLimit; }

    // --- input (each event is followed by one frame) ---
    void down(engine::Vec2 windowPoint);
    void move(engine::Vec2 windowPoint);
    void up(engine::Vec2 windowPoint);
    /// Down, one frame, up, one frame.
    void tap(engine::Vec2 windowPoint);
    /// Down at `from`, one move a frame in a straight line to `to` over `seconds`, then up
    /// unless `hold`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.5, bool hold = false);
    /// `count` moves, one a frame, alternating 3 pixels left and right of the point.
    void rub(engine::Vec2 windowPoint, int count);
    /// The same rub as a busy device delivers it: `perFrame` moves queued before each frame
    /// (the last frame takes what is left), each of which reaches the game as a move of its own.
    void rubMerged(engine::Vec2 windowPoint, int count, int perFrame);
    /// Moves of the newest touch to each point in turn, all queued before one frame, as a busy
    /// device or a quick mouse delivers them.
    void movesInOneFrame(const std::vector<engine::Vec2>& windowPoints);
    /// Whether a touch is down (move, up and rub act on the newest one).
    [[nodiscard]] bool hasTouchDown() const;
    /// The back key, delivered with the next frame.
    void back();
    void background();
    void foreground();

    // --- finding things ---
    /// The window point of a TARGET ("X Y" or selector); nothing when it matches nothing
    /// (`error` says why).
    std::optional<engine::Vec2> resolve(const std::string& target, std::string* error = nullptr) const;
    /// The node a selector names (nullptr for plain points or no match).
    [[nodiscard]] engine::Node* find(const std::string& selector) const;
    [[nodiscard]] engine::Node* findImage(const std::string& imageName, int nth = 1) const;
    [[nodiscard]] engine::Node* findTagPath(const std::vector<int>& tags) const;
    /// The running screen's class name ("" when none).
    [[nodiscard]] std::string sceneName() const;
    /// The running screen's layer (the scene's first child).
    [[nodiscard]] engine::Node* screen() const;
    /// Visible here means the node and all its ancestors are visible.
    [[nodiscard]] static bool isShown(const engine::Node* node);
    [[nodiscard]] bool hasEnded() const;

    // --- output ---
    bool screenshot(const std::filesystem::path& pngFile);
    [[nodiscard]] std::string dumpJson() const;
    [[nodiscard]] const std::vector<engine::TraceEvent>& events() const { return events_; }
    /// Trace events since the given index (for "what happened after X").
    [[nodiscard]] std::vector<engine::TraceEvent> eventsSince(std::size_t index) const;
    [[nodiscard]] std::size_t eventCount() const { return events_.size(); }
    /// Writes each trace event as a JSON line to the file, from now on (and what came before).
    bool openTraceFile(const std::filesystem::path& file);

    /// Every input sent so far, with the frame it was queued in, so that a run can be replayed
    /// in the real window.
    struct InputRecord {
        std::uint64_t frame = 0;
        std::string kind;  // "down", "move", "up" or "back"
        engine::Vec2 point;
    };
    [[nodiscard]] const std::vector<InputRecord>& inputLog() const { return inputLog_; }

    [[nodiscard]] const DriverOptions& options() const { return options_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    void sendTouch(int phase, engine::Vec2 windowPoint);
    /// Queues the event for the next frame without running it; false (nothing queued) for a
    /// move or an end with no touch down.
    bool queueTouch(int phase, engine::Vec2 windowPoint);
    DriverOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::vector<engine::TraceEvent> events_;
    int listenerId_ = 0;
    int nextTouchId_ = 1;
    std::vector<int> touchesDown_;
    std::vector<InputRecord> inputLog_;
    std::uint64_t framesRun_ = 0;
    bool frameLimitReached_ = false;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    struct TraceFile;
    std::unique_ptr<TraceFile> traceFile_;
};

/// Writes "characerSelect" = character and replaces the running screen at once, without a
/// transition, with the named screen (right after launch: the title). False when no such
/// screen exists.
bool startScreenNow(const std::string& className, int character);

/// Services that record instead of playing or sending: recording audio and bridge, settings in
/// `settingsFile` (in memory when empty), a seeded random source.
engine::Director::Services headlessServices(const std::filesystem::path& assets, const std::filesystem::path& data,
                                            const std::filesystem::path& settingsFile, std::uint32_t seed);

/// The asset folder the build produced (for tests and the runner).
std::filesystem::path defaultAssetFolder();

}  // namespace platform
