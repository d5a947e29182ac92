#include "platform/sdl/SdlGameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/Locales.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/app/GameEntry.h"

namespace platform {

using engine::Director;

SDL_Window* SdlGameLoop::openWindow(SdlPlatform platform, const std::string& title, engine::Size desktopSize) {
    SDL_Window* window = nullptr;
    if (platform == SdlPlatform::Phone) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) mode.w = mode.h = 0;
        // The system bars have one owner, GameActivity (WindowInsetsController): it hides them
        // immersively and pads the view clear of a camera cutout. A full-screen SDL window
        // would make SDL a second owner, with its own legacy immersive flags re-hidden 2 s
        // after the bars appear, and a wait of up to 500 ms for a surface of the display's
        // size, which the cutout padding never gives. SDL's only window fills the surface
        // anyway.
        window = SDL_CreateWindow(title.c_str(), 0, 0, mode.w, mode.h, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    } else {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(desktopSize.width), static_cast<int>(desktopSize.height),
                                  SDL_WINDOW_SHOWN);
    }
    if (!window) engine::warnf("cannot open a window: %s", SDL_GetError());
    return window;
}

SdlGameLoop::SdlGameLoop(SdlPlatform platform, SDL_Window* window, std::optional<engine::Size> gameSize)
    : platform_(platform), window_(window), input_(platform) {
    // The phone's display paces the loop; the desktop's loop paces itself (drawing may be slow).
    renderer_ = engine::SdlRenderer::forWindow(window_, platform_ == SdlPlatform::Phone);
    if (renderer_) renderer_->setPresentAtEndFrame(false);
    int w = 0, h = 0;
    if (renderer_) {
        const engine::Size s = renderer_->size();
        w = static_cast<int>(s.width);
        h = static_cast<int>(s.height);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    surface_ = {static_cast<float>(w), static_cast<float>(h)};
    gameSize_ = gameSize.value_or(surface_);
    if (renderer_) view_ = WindowView::create(window_, gameSize_);
    int windowW = 0, windowH = 0;
    if (window_) SDL_GetWindowSize(window_, &windowW, &windowH);
    input_.setWindowSize({static_cast<float>(windowW), static_cast<float>(windowH)});
    input_.setWindowToGame([this](engine::Vec2 p) { return view_ ? view_->toGame(p) : p; });
    lastDraw_ = std::chrono::steady_clock::now();
    clock_ = [] { return static_cast<std::uint64_t>(SDL_GetTicks64()); };
    moments_.watch(window_);
}

SdlGameLoop::~SdlGameLoop() = default;

void SdlGameLoop::enterSurface(const game::LaunchOptions& options) {
    game::onSurfaceCreated(static_cast<int>(surface_.width), static_cast<int>(surface_.height), options);
}

void SdlGameLoop::run() {
    while (turn()) {
    }
}

bool SdlGameLoop::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Events read in a quick pass teach the moments how far behind the loop reads.
        (void)moments_.moment(e);
        moments_.taken(e);
        if (!handle(e)) return false;
    }
    return true;
}

bool SdlGameLoop::handle(const SDL_Event& e) {
    if (hooks_.onEvent && hooks_.onEvent(e)) return true;
    if (e.type == SDL_LOCALECHANGED) followLocaleChange();
    switch (input_.translate(e)) {
        case SdlInput::Result::Quit: return false;
        case SdlInput::Result::DeviceReset: renderDeviceReset(); break;
        default: break;
    }
    return true;
}

bool SdlGameLoop::takeEvents(std::uint64_t untilMillis) {
    SDL_Event e;
    // The moment of the first move this step takes. X times are whole milliseconds, and two
    // moves a frame apart (16 ms) can fall into one step of 16.7 ms: the second waits for the
    // next step, so that a finger moving once a frame has a step after each move, as it had
    // when it moved, unless the step's first move is already two steps late (the moves of a
    // mouse moving many times a frame share their step, at most that late).
    std::optional<Uint32> firstMove;
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // Event times are SDL's milliseconds in 32 bits: compared as a signed difference, they
        // wrap after 49 days without harm.
        const auto moment = moments_.moment(e);
        if (moment && static_cast<Sint32>(*moment - static_cast<Uint32>(untilMillis)) > 0) break;
        if (moment && (e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION)) {
            if (firstMove && static_cast<Sint32>(*moment - *firstMove) >= kMovesApartMillis &&
                static_cast<Sint32>(static_cast<Uint32>(untilMillis) - *firstMove) < 2 * kStepMillis)
                break;
            if (!firstMove) firstMove = moment;
        }
        // The first waiting is the one peeked: SDL's queue only grows at its end meanwhile.
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        moments_.taken(e);
        if (!handle(e)) return false;
    }
    return true;
}

bool SdlGameLoop::comesBackFromPause() const {
    return input_.inBackground() &&
           SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_APP_DIDENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND) > 0;
}

void SdlGameLoop::renderDeviceReset() {
    if (!renderer_) return;
    if (platform_ != SdlPlatform::Phone) {
        // The desktop keeps its renderer (its overlay draws with it): the textures are gone,
        // and each image is uploaded again when next drawn.
        renderer_->forgetUploads();
        return;
    }
    // The phone lost its GL context and SDL made a new one for the window, but SDL's GLES2
    // renderer keeps making its old, dead one current: the renderer is made again, with the
    // letterbox's canvas, and every image uploads again into the new context.
    view_.reset();
    if (!renderer_->remakeForWindow()) {
        engine::warnLine("the lost GL context could not be made again: nothing is drawn");
        renderer_.reset();
        return;
    }
    view_ = WindowView::create(window_, gameSize_);
}

void SdlGameLoop::followLocaleChange() {
    if (!followsSystemLocale_) return;
    auto& director = Director::instance();
    director.assets().setLocales(engine::systemLocales());
    // Cached images are the old language's; the screens shown from now on load the new ones.
    director.textureCache().clear();
    engine::logf("language changed");
}

bool SdlGameLoop::turn() {
    auto& director = Director::instance();
    // On the phone the pump waits here while the app is paused.
    SDL_PumpEvents();
    // The time the phone's loop stood still paused is not game time: what came meanwhile goes
    // to the next step.
    if (comesBackFromPause() && !pollEvents()) return false;
    if (director.hasEnded()) return false;
    if (input_.takeResumedFromPause()) pacer_.restart();
    const std::uint64_t now = clock_();
    const int steps = pacer_.stepsDue(static_cast<std::int64_t>(now) * 1'000'000);
    // With no step due, what came in goes to the next one, whose time covers it.
    if (steps == 0 && !pollEvents()) return false;
    if (!runSteps(steps, now)) return false;
    const bool shown = drawIfDue(steps);
    waitForNextStep(shown);
    return !director.hasEnded();
}

std::int64_t SdlGameLoop::nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SdlGameLoop::runSteps(int steps, std::uint64_t nowMillis) {
    auto& director = Director::instance();
    // A late pass catches up several steps of 1/60 s, on a grid from the loop's start: each is
    // given the input that came in its time, so a touch made while the loop was held up lands
    // in the step of its moment, after what it followed, and a press and its moves stay apart.
    // What came in earlier still (time not caught up) goes to the first; what comes in after
    // the last waits for the next pass.
    const std::int64_t lastEnd = static_cast<std::int64_t>(nowMillis) * 1'000'000 - pacer_.nanosPastLastStep();
    for (int i = 0; i < steps && !director.hasEnded(); ++i) {
        const std::int64_t end = lastEnd - static_cast<std::int64_t>(steps - 1 - i) * FramePacer::kStepNanos;
        if (!takeEvents(static_cast<std::uint64_t>(end / 1'000'000))) return false;
        if (hooks_.beforeStep) hooks_.beforeStep();
        director.stepFrame();
    }
    return true;
}

void SdlGameLoop::waitForNextStep(bool shown) {
    // With the display's vsync, showing a frame waited for the display already.
    if (shown && platform_ == SdlPlatform::Phone) return;
    // Elsewhere sleep until the next step is due (a millisecond early: SDL_Delay oversleeps).
    const std::int64_t nanos = pacer_.nanosUntilNextStep();
    const auto ms = static_cast<Uint32>(std::clamp<std::int64_t>(nanos / 1'000'000 - 1, 0, 16));
    SDL_Delay(ms == 0 && !shown ? 1 : ms);
}

bool SdlGameLoop::drawIfDue(int steps) {
    // On the phone the GL surface is not ours while the app is away.
    if (!renderer_ || steps == 0) return false;
    if (platform_ == SdlPlatform::Phone && input_.inBackground()) return false;
    // Every pass that steps draws a frame: the pacer catches up the steps a slow frame held up.
    // Only where drawing takes longer than two steps (a slow software renderer on a busy
    // machine) are frames left out, so that drawing takes at most half the time and the 60
    // steps a second, with their input, keep up.
    const auto sinceDraw = std::chrono::steady_clock::now() - lastDraw_;
    const std::chrono::nanoseconds twoSteps{2 * FramePacer::kStepNanos};
    if (drawCost_ > twoSteps && sinceDraw < drawCost_ * 2) return false;
    const auto drawStart = std::chrono::steady_clock::now();
    if (view_) view_->beginGameFrame();
    if (hooks_.beforeDraw) hooks_.beforeDraw();
    Director::instance().draw(*renderer_);
    if (hooks_.drawOverlay) hooks_.drawOverlay(*renderer_);
    if (view_) view_->showInWindow();
    // The wait for the display's vsync is not drawing.
    if (platform_ == SdlPlatform::Phone) drawCost_ = std::chrono::steady_clock::now() - drawStart;
    renderer_->present();
    lastDraw_ = std::chrono::steady_clock::now();
    if (platform_ != SdlPlatform::Phone) drawCost_ = lastDraw_ - drawStart;
    presentLog_.record(nowNanos());
    return true;
}

}  // namespace platform
