// The phone's SDL loop on SDL's GLES2 renderer (run with SDL_VIDEODRIVER=offscreen
// SDL_RENDER_DRIVER=opengles2: Mesa through EGL) losing its GL context as a phone does: SDL
// makes a new context for the window and sends SDL_RENDER_DEVICE_RESET, while the renderer's
// own context is gone. Frames the loop shows before and after are saved beside the software
// renderer's picture of the same moment, for gles2-survives-device-reset.py to compare.
//
// usage: gles2_reset_probe ASSET_FOLDER OUT_FOLDER
//   writes OUT_FOLDER/<moment>-gles2.png and OUT_FOLDER/<moment>-software.png, and on standard
//   output one line per moment and whether the loop made its renderer again.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "platform/common/GameDriver.h"
#include "platform/sdl/SdlGameLoop.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

class Probe {
public:
    Probe(SDL_Window* window, std::filesystem::path out)
        : loop_(platform::SdlPlatform::Phone, window), window_(window), out_(std::move(out)) {
        // The loop's own frame, as shown, then the software renderer's picture of the same
        // moment (nothing steps in between).
        loop_.hooks().drawOverlay = [this](engine::SdlRenderer& shown) {
            if (wanted_.empty()) return;
            shown.saveScreenshot(out_ / (wanted_ + "-gles2.png"));
            engine::Director::instance().draw(*software_);
            software_->saveScreenshot(out_ / (wanted_ + "-software.png"));
            std::printf("%s: frame saved\n", wanted_.c_str());
            wanted_.clear();
        };
    }

    bool start() {
        if (!loop_.renderer()) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window_), &info);
        std::printf("renderer: %s\n", info.name);
        if (std::string(info.name) != "opengles2") return false;
        software_ = engine::SdlRenderer::offscreen({kWidth, kHeight});
        loop_.enterSurface();
        return software_ != nullptr;
    }

    /// The loop as it runs on the phone, for `seconds` of real time.
    bool run(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (!loop_.turn()) return false;
        }
        return true;
    }

    /// The next frame the loop shows, saved as `moment`.
    bool shoot(const std::string& moment) {
        wanted_ = moment;
        for (int turns = 0; turns < 10000 && !wanted_.empty(); ++turns) {
            if (!loop_.turn()) return false;
        }
        return wanted_.empty();
    }

    /// What a phone does when its GL context is lost: SDL makes a new context for the window
    /// (the renderer's own is gone with the old surface) and tells the app.
    void loseContext() {
        SDL_GLContext old = SDL_GL_GetCurrentContext();
        SDL_GLContext fresh = SDL_GL_CreateContext(window_);
        if (!fresh) std::printf("cannot make a new GL context: %s\n", SDL_GetError());
        if (old) SDL_GL_DeleteContext(old);
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        rendererBefore_ = SDL_GetRenderer(window_);
    }

    [[nodiscard]] bool rendererRemade() const {
        return SDL_GetRenderer(window_) != nullptr && SDL_GetRenderer(window_) != rendererBefore_;
    }

    /// A tap with a finger at a point of the window (origin upper left).
    void tap(float x, float y) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            e.tfinger.x = x / kWidth;
            e.tfinger.y = y / kHeight;
            SDL_PushEvent(&e);
            run(0.1);
        }
    }

    void backKey() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }

private:
    platform::SdlGameLoop loop_;
    SDL_Window* window_;
    std::filesystem::path out_;
    std::unique_ptr<engine::SdlRenderer> software_;
    std::string wanted_;
    SDL_Renderer* rendererBefore_ = nullptr;
};

int probe(const std::filesystem::path& assets, const std::filesystem::path& out) {
    SDL_Window* window = SDL_CreateWindow("reset", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        std::printf("no window: %s\n", SDL_GetError());
        return 1;
    }
    engine::Director::instance().reset(platform::headlessServices(assets, out, {}, 1));
    int status = 1;
    {
        Probe p(window, out);
        // The title at rest; then the context goes. Each frame after it must be drawn anew
        // (a dead renderer leaves the last picture standing): the patient selection after
        // Play, then the title again after the back key, every image uploaded into the new
        // context.
        if (p.start() && p.run(4.5) && p.shoot("title-before-reset")) {
            p.loseContext();
            p.tap(0.17f * kWidth, kHeight - 0.48f * kHeight);
            const bool selection = p.run(2.5) && p.shoot("selection-after-reset");
            p.backKey();
            const bool title = p.run(2.5) && p.shoot("title-after-reset");
            std::printf("renderer made again: %s\n", p.rendererRemade() ? "yes" : "no");
            if (selection && title && p.rendererRemade()) status = 0;
        }
    }
    engine::Director::instance().reset(platform::headlessServices(assets, out, {}, 1));
    SDL_DestroyWindow(window);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_FOLDER OUT_FOLDER\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    const int status = probe(argv[1], argv[2]);
    SDL_Quit();
    return status;
}
