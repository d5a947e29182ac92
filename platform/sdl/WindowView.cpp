/*
 * Lets a game of fixed size be drawn in a window of another size. Each frame, beginGameFrame
 * chooses the window or an offscreen texture as render target, the game draws, and showInWindow
 * copies the texture out if one was used. The second call relies on the size and choice stored by
 * the first, so they must run in that order. For input, toGame applies the inverse of the same
 * fit.
 */
#include "platform/sdl/WindowView.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

namespace platform {

engine::Rect fitInside(engine::Size area, engine::Size picture) {
    if (picture.width <= 0.f || picture.height <= 0.f) return {0.f, 0.f, area.width, area.height};
    // The smaller ratio keeps both sides inside: 720x1280 in 1000x640 gives min(1.39, 0.5) = 0.5,
    // so a 360x640 box at x = 320.
    const float scale = std::min(area.width / picture.width, area.height / picture.height);
    const float w = picture.width * scale, h = picture.height * scale;
    return {(area.width - w) * 0.5f, (area.height - h) * 0.5f, w, h};
}

std::unique_ptr<WindowView> WindowView::create(SDL_Window* window, engine::Size gameSize) {
    SDL_Renderer* sdl = window ? SDL_GetRenderer(window) : nullptr;
    if (!sdl) return nullptr;
    std::unique_ptr<WindowView> view(new WindowView());
    view->window_ = window;
    view->sdl_ = sdl;
    view->gameSize_ = gameSize;
    // Without render targets the game draws straight into the window, unscaled.
    view->canScale_ = SDL_RenderTargetSupported(sdl) == SDL_TRUE;
    if (!view->canScale_) engine::warnf("the window cannot scale the game: %s", SDL_GetError());
    return view;
}

WindowView::~WindowView() {
    // SDL frees a renderer's textures along with it, so the view must be destroyed before its
    // renderer.
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
}

bool WindowView::makeCanvas() {
    // Made when the window first differs from the game (most phones never need it).
    if (canvasTexture_ || !canScale_) return canvasTexture_ != nullptr;
    canvasTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(gameSize_.width), static_cast<int>(gameSize_.height));
    if (canvasTexture_) SDL_SetTextureScaleMode(canvasTexture_, SDL_ScaleModeLinear);
    else engine::warnf("the window cannot scale the game: %s", SDL_GetError());
    // A failed creation is remembered, so later frames neither retry nor log again, and toGame
    // returns points unchanged.
    canScale_ = canvasTexture_ != nullptr;
    return canScale_;
}

void WindowView::beginGameFrame() {
    // SDL reports the size of the current target, so the window must be the target before its size
    // is read.
    SDL_SetRenderTarget(sdl_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    windowPixels_ = {static_cast<float>(w), static_cast<float>(h)};
    // A window of the game's own size is drawn into straight away, as fast as ever; any other
    // gets the canvas, whose size the game's renderer then takes as its own.
    drawingToCanvas_ = windowPixels_ != gameSize_ && makeCanvas();
    if (drawingToCanvas_) SDL_SetRenderTarget(sdl_, canvasTexture_);
}

bool WindowView::saveScreenshot(engine::SdlRenderer& renderer, const std::filesystem::path& file) {
    return renderer.saveScreenshot(file);
}

void WindowView::showInWindow() {
    if (!drawingToCanvas_) return;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    const auto box = fitInside(windowPixels_, gameSize_);
    const SDL_FRect target{box.origin.x, box.origin.y, box.size.width, box.size.height};
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderCopyF(sdl_, canvasTexture_, nullptr, &target);
}

engine::Vec2 WindowView::toGame(engine::Vec2 windowPoint) const {
    if (!canScale_) return windowPoint;
    int w = 0, h = 0;
    // Measured afresh in window units, since windowPixels_ holds pixels, which can differ on
    // high-density displays.
    SDL_GetWindowSize(window_, &w, &h);
    const auto box = fitInside({static_cast<float>(w), static_cast<float>(h)}, gameSize_);
    // A window with a zero side gives an empty box, which would mean dividing by zero below.
    if (box.size.width <= 0.f || box.size.height <= 0.f) return windowPoint;
    // With the 360x640 box at x = 320, window point (500, 320) becomes (180 * 720 / 360, 320 *
    // 1280 / 640) = (360, 640).
    return {(windowPoint.x - box.origin.x) * gameSize_.width / box.size.width,
            (windowPoint.y - box.origin.y) * gameSize_.height / box.size.height};
}

void WindowView::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::warnf("cannot change to full screen: %s", SDL_GetError());
}

}  // namespace platform
