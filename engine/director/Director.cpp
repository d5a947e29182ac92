#include "engine/director/Director.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/assets/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr double kEpsilon = 1e-9;

// The scene's registered name, else the class name of its screen layer.
std::string sceneTraceName(Scene& scene) {
    if (!scene.name().empty()) return scene.name();
    if (scene.children().empty()) return scene.typeName();
    const Node& layer = *scene.children().front();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(layer).name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace

struct Director::TransitionState {
    RefPtr<Scene> outgoing;
    Transition transition;
    double elapsed = 0.0;
    std::uint64_t startFrame = 0;
};

Director& Director::instance() {
    // Never destroyed: nodes that outlive everything else still find their scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {
    trace_.setClock([this] { return gameTime(); });
    attachLogTrace(&trace_);
    installServices(Services{});
}

Director::~Director() = default;

void Director::installServices(Services services) {
    assets_ = services.assets ? std::move(services.assets) : std::make_unique<AssetLocator>(".", ".");
    textureCache_ = std::make_unique<TextureCache>(*assets_);
    audio_ = services.audio ? std::move(services.audio) : std::make_unique<RecordingAudioEngine>();
    settings_ = services.settings ? std::move(services.settings) : std::make_unique<SettingsStore>();
    bridge_ = services.bridge ? std::move(services.bridge) : std::make_unique<RecordingHostBridge>();
    http_ = std::move(services.http);
    // Each service gets the trace and the asset lookup here, so none of them reaches back up.
    const std::initializer_list<Service*> installed{assets_.get(), audio_.get(), settings_.get(), bridge_.get(),
                                                    http_.get()};
    for (Service* service : installed) {
        if (service) service->attach(serviceContext());  // the HTTP client may come later
    }
    if (services.seeded) random_.seed(services.seed);
    else random_.seed(std::random_device{}());
}

HttpClient& Director::http() {
    if (!http_) {
        http_ = std::make_unique<HttpClient>();  // the worker thread starts on first use
        http_->attach(serviceContext());
    }
    return *http_;
}

void Director::reset(Services services) {
    // Scenes first, while every service they may call on still exists.
    if (transition_) {
        if (transition_->outgoing) {
            transition_->outgoing->onExit();
            transition_->outgoing->cleanup();
        }
        transition_.reset();
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    pendingScene_.reset();
    hasPending_ = false;
    endRequested_ = false;
    ended_ = false;
    touchDispatcher_->reset();
    touchDispatcher_->setMaxMovesPerFrame(1);  // the next game asks for its own
    application_.reset();
    http_.reset();  // joins its worker; undelivered completions are dropped with it
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionManager>();
    textureCache_.reset();
    // The old settings are saved when their store goes.
    settings_.reset();
    installServices(std::move(services));
    hasView_ = false;
    winSize_ = {};
    displayStats_ = true;
    animating_ = true;
    animationInterval_ = kFrameSeconds;
    frames_ = 0;
    inFrame_ = false;
}

void Director::setViewSize(Size size) {
    winSize_ = size;
    hasView_ = true;
}

void Director::setApplication(std::unique_ptr<Application> app) { application_ = std::move(app); }

void Director::enterBackground() {
    if (application_) application_->applicationDidEnterBackground();
}

void Director::enterForeground() {
    if (application_) application_->applicationWillEnterForeground();
}

// --- scenes --------------------------------------------------------------------------------

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (running_ || hasPending_) {
        replaceScene(scene);
        return;
    }
    startScene(scene, Transition::none());
}

void Director::replaceScene(const RefPtr<Scene>& scene, Transition transition) {
    if (!scene || ended_) return;
    pendingScene_ = scene;
    pendingTransition_ = transition;
    hasPending_ = true;
    // Outside a frame there is no callback to finish first.
    if (!inFrame_) applyPendingSceneChange();
}

Scene* Director::runningScene() const { return running_.get(); }

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::end() {
    endRequested_ = true;
    if (!inFrame_) applyPendingSceneChange();
}

void Director::startScene(const RefPtr<Scene>& scene, Transition transition) {
    running_ = scene;
    touchDispatcher_->reset();
    // The duration as the game wrote it (0.8, not the float's 0.800000011920929).
    const double duration = transition.kind == Transition::Kind::None
                                ? 0.0
                                : std::round(static_cast<double>(transition.duration) * 1e6) / 1e6;
    trace_.scene(sceneTraceName(*scene), transition.traceName(), duration);
    // The new scene's timers and actions start now, at the start of any transition.
    if (!scene->isRunning()) scene->onEnter();
}

void Director::applyPendingSceneChange() {
    if (endRequested_ && !ended_) {
        endRequested_ = false;
        ended_ = true;
        hasPending_ = false;
        pendingScene_.reset();
        trace_.end();
        return;
    }
    if (!hasPending_) return;
    hasPending_ = false;
    RefPtr<Scene> next = std::move(pendingScene_);
    const Transition transition = pendingTransition_;
    if (!next || next == running_) return;
    // A new replacement ends a transition that is still running.
    if (transition_) finishTransition();
    RefPtr<Scene> old = running_;
    const bool animated = transition.kind != Transition::Kind::None && transition.duration > 0.f && old;
    if (animated) {
        transition_ = std::make_unique<TransitionState>();
        transition_->outgoing = old;
        transition_->transition = transition;
        transition_->startFrame = frames_;
        startScene(next, transition);
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    startScene(next, transition);
    old.reset();
    textureCache_->releaseUnused();
}

void Director::finishTransition() {
    if (!transition_) return;
    auto state = std::move(transition_);
    if (state->outgoing) {
        state->outgoing->onExit();
        state->outgoing->cleanup();
    }
    state.reset();
    // The old scene is gone (unless someone keeps it): so are the images only it showed.
    textureCache_->releaseUnused();
}

// --- frame loop ----------------------------------------------------------------------------

void Director::stepFrame() {
    if (!animating_ || ended_) return;
    ++frames_;
    inFrame_ = true;
    scheduler_->beginFrame();
    actionManager_->beginFrame();
    const double dt = kFrameSeconds;

    // Each phase's scene change or end takes effect when the phase is over.
    touchDispatcher_->deliver(running_.get(), transition_ != nullptr);
    applyPendingSceneChange();
    if (!ended_) {
        actionManager_->update(dt);
        applyPendingSceneChange();
    }
    if (!ended_) {
        scheduler_->tick(dt);
        applyPendingSceneChange();
    }
    if (!ended_ && http_) {
        http_->deliverCompleted();
        applyPendingSceneChange();
    }
    if (!ended_ && transition_ && frames_ > transition_->startFrame) {
        transition_->elapsed += dt;
        if (transition_->elapsed + kEpsilon >= transition_->transition.duration) finishTransition();
    }
    // The launch is over: the first screen's images wait for their first draw, later ones don't.
    if (frames_ == 1) textureCache_->decodeFromNowOn();
    inFrame_ = false;
}

void Director::draw(Renderer& renderer) {
    drawScenes(renderer);
    // Images shown for the first time were skipped in that pass: decoded now, the frame again.
    if (renderer.decodeWantedImages()) drawScenes(renderer);
    renderer.endFrame();
}

void Director::drawScenes(Renderer& renderer) {
    const Color black{0.f, 0.f, 0.f, 1.f};
    renderer.beginFrame(black);
    const AffineTransform identity;
    if (!transition_) {
        if (running_) running_->visit(renderer, identity);
        return;
    }
    const double duration = std::max(static_cast<double>(transition_->transition.duration), kEpsilon);
    const auto p = static_cast<float>(std::clamp(transition_->elapsed / duration, 0.0, 1.0));
    if (transition_->transition.kind == Transition::Kind::Fade) {
        // To black in the first half, from black in the second.
        if (p < 0.5f) {
            if (transition_->outgoing) transition_->outgoing->visit(renderer, identity);
            renderer.fillWindow({0.f, 0.f, 0.f, p * 2.f});
        } else {
            if (running_) running_->visit(renderer, identity);
            renderer.fillWindow({0.f, 0.f, 0.f, 2.f - p * 2.f});
        }
    } else {
        // Progress: the new scene shows through a rectangle growing from the centre.
        if (transition_->outgoing) transition_->outgoing->visit(renderer, identity);
        const Size win = renderer.size();
        const Size open{win.width * p, win.height * p};
        renderer.setClip(
            Rect((win.width - open.width) * 0.5f, (win.height - open.height) * 0.5f, open.width, open.height));
        if (running_) running_->visit(renderer, identity);
        renderer.setClip(std::nullopt);
    }
}

}  // namespace engine
