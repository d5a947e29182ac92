#pragma once
// The one global of the game: the running scene, transitions, the frame loop, the window size
// and the services (audio, settings, host bridge, HTTP, textures, randomness, trace). Tests and
// the runner install their own services.
//
// Frame loop (stepFrame): fixed steps of 1/60 s. Each frame: deliver queued input, step actions,
// fire timers and per-frame updates, deliver finished HTTP requests. Drawing is the platform's
// (draw()). Scene replacement and app end requested inside a callback take effect after it
// returns (at the end of the current phase).
//
// Scenes: the first scene runs without a transition. When a scene is replaced the new scene
// starts running (its timers and actions start) at the start of the transition; the old scene
// keeps running until the transition ends and is then destroyed. No touch and no back key
// reaches either scene while a transition runs.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/assets/AssetLocator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/SettingsStore.h"
#include "engine/director/Application.h"
#include "engine/director/Transition.h"

namespace engine {

class Scene;
class Renderer;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class TextureCache;

class Director {
public:
    static Director& instance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- view ------------------------------------------------------------------------------
    [[nodiscard]] bool hasView() const { return hasView_; }
    /// The window (surface) size in pixels; marks the view as present.
    void setViewSize(Size size);
    [[nodiscard]] Size winSize() const { return winSize_; }
    [[nodiscard]] Size winSizeInPixels() const { return winSize_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    [[nodiscard]] bool displayStats() const { return displayStats_; }
    /// Whether log lines and the engine's warnings also go to standard error (the desktop
    /// window keeps the terminal quiet unless asked to be verbose). Kept across reset.
    void setLogToTerminal(bool on) { engine::setLogToTerminal(on); }
    [[nodiscard]] bool logsToTerminal() const { return engine::logsToTerminal(); }
    /// Kept for the game's launch; the loop always steps 1/60 s.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    [[nodiscard]] double animationInterval() const { return animationInterval_; }

    // --- application -----------------------------------------------------------------------
    void setApplication(std::unique_ptr<Application> app);
    [[nodiscard]] Application* application() const { return application_.get(); }
    /// The platform calls these when the app goes to the background and comes back.
    void enterBackground();
    void enterForeground();

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene, Transition transition = Transition::none());
    /// The newest scene (during a transition: the incoming one).
    [[nodiscard]] Scene* runningScene() const;
    [[nodiscard]] bool isInTransition() const;
    /// Ends the app (after the current callback returns).
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }

    // --- frame loop ------------------------------------------------------------------------
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// One frame of 1/60 s; does nothing while the animation is stopped or after the end.
    void stepFrame();
    /// Game seconds since the director was reset (frames stepped / 60).
    [[nodiscard]] double gameTime() const { return static_cast<double>(frames_) * kFrameSeconds; }
    [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
    /// Draws the running scene, with its transition.
    void draw(Renderer& renderer);

    // --- services --------------------------------------------------------------------------
    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return *actionManager_; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() { return *touchDispatcher_; }
    [[nodiscard]] TextureCache& textureCache() { return *textureCache_; }
    [[nodiscard]] AssetLocator& assets() { return *assets_; }
    [[nodiscard]] AudioEngine& audio() { return *audio_; }
    [[nodiscard]] SettingsStore& settings() { return *settings_; }
    [[nodiscard]] HostBridge& bridge() { return *bridge_; }
    /// The HTTP client; made (with its worker thread) on first use when none was installed.
    [[nodiscard]] HttpClient& http();
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Trace& trace() { return trace_; }
    /// What each installed service is handed: the trace and the asset lookup.
    [[nodiscard]] ServiceContext serviceContext() { return {&trace_, assets_.get()}; }

    struct Services {
        std::unique_ptr<AssetLocator> assets;
        std::unique_ptr<AudioEngine> audio;
        std::unique_ptr<SettingsStore> settings;
        std::unique_ptr<HostBridge> bridge;
        std::unique_ptr<HttpClient> http;  // may be null: a real client is made
        std::uint32_t seed = 0;
        bool seeded = false;  // false: seed from the system
    };
    /// Tears down everything (scenes, timers, actions, textures, the application, the view)
    /// and installs new services. Trace listeners are kept.
    void reset(Services services);

private:
    Director();
    ~Director();
    void applyPendingSceneChange();
    /// One pass over the scenes, from beginFrame (endFrame is the caller's).
    void drawScenes(Renderer& renderer);
    void finishTransition();
    void startScene(const RefPtr<Scene>& scene, Transition transition);
    void installServices(Services services);

    struct TransitionState;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<AssetLocator> assets_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HostBridge> bridge_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<TransitionState> transition_;
    Random random_;
    Trace trace_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pendingScene_;
    Transition pendingTransition_;
    bool hasPending_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    bool hasView_ = false;
    bool displayStats_ = true;
    bool animating_ = true;
    double animationInterval_ = kFrameSeconds;
    Size winSize_;
    std::uint64_t frames_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
