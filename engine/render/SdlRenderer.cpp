#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine {

// The SDL texture made from an image for this renderer. SDL frees a renderer's textures with
// it, so an upload that outlives its renderer must not free its texture again.
struct SdlRenderer::Upload : Texture::Upload {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<bool> rendererAlive;
    ~Upload() override {
        if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
    }
};

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The part of an image under `source`, with pixels outside the image repeating its edge.
SDL_Surface* clampedCopy(SDL_Surface* image, const Rect& source) {
    const int w = std::max(1, static_cast<int>(std::lround(source.size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(source.size.height)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_LockSurface(image);
    SDL_LockSurface(out);
    const int x0 = static_cast<int>(std::lround(source.origin.x));
    const int y0 = static_cast<int>(std::lround(source.origin.y));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y0 + y, 0, image->h - 1);
        const auto* srcRow = static_cast<const Uint32*>(image->pixels) + sy * (image->pitch / 4);
        auto* dstRow = static_cast<Uint32*>(out->pixels) + y * (out->pitch / 4);
        for (int x = 0; x < w; ++x) dstRow[x] = srcRow[std::clamp(x0 + x, 0, image->w - 1)];
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(image);
    return out;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    const Uint32 paced = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | paced);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | paced);
    if (!r->renderer_) {
        warnf("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r->renderer_, &w, &h);
    r->size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(Size size) {
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (r->offscreen_) r->renderer_ = SDL_CreateSoftwareRenderer(r->offscreen_);
    if (!r->renderer_) {
        warnf("cannot make an offscreen renderer: %s", SDL_GetError());
        return nullptr;
    }
    r->size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreenOnDriver(Size size, const std::string& driver) {
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warnf("cannot draw with %s: %s", driver.c_str(), SDL_GetError());
        return nullptr;
    }
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (index >= 0) r->hiddenWindow_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (r->hiddenWindow_) r->renderer_ = SDL_CreateRenderer(r->hiddenWindow_, index, SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = r->renderer_ ? SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (!target || SDL_SetRenderTarget(r->renderer_, target) != 0) {
        warnf("cannot draw with %s: %s", driver.c_str(), index < 0 ? "no such render driver" : SDL_GetError());
        if (!r->hiddenWindow_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    r->size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    alive_.reset();  // uploads still held by textures leave their SDL textures alone now
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (hiddenWindow_) {
        SDL_DestroyWindow(hiddenWindow_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Size SdlRenderer::size() const { return size_; }

void SdlRenderer::beginFrame(Color clear) {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        size_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    // A renderer made at a dead one's address must not take over its uploads.
    if (auto* u = static_cast<Upload*>(texture.upload(this)); u && u->rendererAlive.lock() == alive_) return u->texture;
    if (!texture.surface()) return nullptr;
    auto u = std::make_unique<Upload>();
    u->texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    u->rendererAlive = alive_;
    SDL_Texture* t = u->texture;
    // Uploads live with the image; setUpload is not const because the image caches it.
    const_cast<Texture&>(texture).setUpload(this, std::move(u));
    return t;
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                              const AffineTransform& toWorld, float opacity, Color tint, bool additive) {
    if (!renderer_ || texture.width() <= 0 || texture.height() <= 0) return;
    if (source.size.width <= 0.f || source.size.height <= 0.f) return;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const bool inside = source.minX() >= 0.f && source.minY() >= 0.f && source.maxX() <= tw && source.maxY() <= th;

    SDL_Texture* sdlTexture = nullptr;
    SDL_Texture* temporary = nullptr;
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (inside) {
        sdlTexture = textureFor(texture);
        u0 = source.minX() / tw;
        u1 = source.maxX() / tw;
        v0 = source.minY() / th;
        v1 = source.maxY() / th;
    } else if (SDL_Surface* part = clampedCopy(texture.surface(), source)) {
        temporary = sdlTexture = SDL_CreateTextureFromSurface(renderer_, part);
        SDL_FreeSurface(part);
    }
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    const SDL_Color colour{toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a * opacity)};
    if (drawAsRotatedRect(sdlTexture, source, quadSize, toWorld, colour, inside)) {
        if (temporary) {
            SDL_RenderFlush(renderer_);
            SDL_DestroyTexture(temporary);
        }
        return;
    }
    auto vertex = [&](float x, float y, float u, float v) {
        const Vec2 p = toWorld.apply(Vec2{x, y});
        return SDL_Vertex{SDL_FPoint{p.x, flipY(p.y)}, colour, SDL_FPoint{u, v}};
    };
    // The quad's top edge (y = height, up) shows the image's top row.
    const float w = quadSize.width, h = quadSize.height;
    const SDL_Vertex vertices[4] = {vertex(0.f, 0.f, u0, v1), vertex(w, 0.f, u1, v1), vertex(w, h, u1, v0),
                                    vertex(0.f, h, u0, v0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
    if (temporary) {
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(temporary);
    }
}

// Quads that are only scaled, mirrored and rotated (nearly all of them) are drawn as rotated
// rectangles: SDL's software rasteriser copies those exactly, while its textured triangles
// smear pixels along the diagonal of large quads. Skewed quads fall back to triangles.
bool SdlRenderer::drawAsRotatedRect(SDL_Texture* texture, const Rect& source, Size quadSize,
                                    const AffineTransform& toWorld, SDL_Color colour, bool wholeSource) {
    const Vec2 p0 = toWorld.apply(Vec2{0.f, 0.f});
    const Vec2 p1 = toWorld.apply(Vec2{quadSize.width, 0.f});
    const Vec2 p3 = toWorld.apply(Vec2{0.f, quadSize.height});
    // In SDL's space (y down): a runs along the image's rows, b down its columns.
    const Vec2 a{p1.x - p0.x, -(p1.y - p0.y)};
    const Vec2 b{-(p3.x - p0.x), p3.y - p0.y};
    const float la = a.length(), lb = b.length();
    if (la < 1e-4f || lb < 1e-4f) return true;  // a zero scale draws nothing
    const float dot = (a.x * b.x + a.y * b.y) / (la * lb);
    if (std::fabs(dot) > 1e-3f) return false;
    const bool mirrored = a.x * b.y - a.y * b.x < 0.f;
    const Vec2 xAxis = mirrored ? Vec2{-a.x, -a.y} : a;
    const double angle = std::atan2(static_cast<double>(xAxis.y), static_cast<double>(xAxis.x)) * 180.0 / M_PI;
    const Vec2 centreWorld = toWorld.apply(Vec2{quadSize.width * 0.5f, quadSize.height * 0.5f});
    const SDL_FPoint centre{centreWorld.x, flipY(centreWorld.y)};
    const SDL_FRect dst{centre.x - la * 0.5f, centre.y - lb * 0.5f, la, lb};
    SDL_Rect src{0, 0, 0, 0};
    if (wholeSource) {
        src = {static_cast<int>(std::lround(source.minX())), static_cast<int>(std::lround(source.minY())),
               static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h);
    }
    if (src.w <= 0 || src.h <= 0) return true;
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::fillWindow(Color color) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::setClip(std::optional<Rect> windowRect) {
    if (!renderer_) return;
    if (!windowRect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(std::lround(windowRect->minX())),
                     static_cast<int>(std::lround(flipY(windowRect->maxY()))),
                     std::max(0, static_cast<int>(std::lround(windowRect->size.width))),
                     std::max(0, static_cast<int>(std::lround(windowRect->size.height)))};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as none; clip to a single pixel outside the window instead.
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (window_ && presentAtEndFrame_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

void SdlRenderer::present() {
    if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    SDL_RenderFlush(renderer_);
    const int w = static_cast<int>(size_.width), h = static_cast<int>(size_.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = false;
    if (offscreen_) {
        SDL_SetSurfaceBlendMode(offscreen_, SDL_BLENDMODE_NONE);
        ok = SDL_BlitSurface(offscreen_, nullptr, shot, nullptr) == 0;
    } else {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    }
    // The screenshot is opaque, like the screen.
    if (ok) {
        SDL_LockSurface(shot);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        SDL_UnlockSurface(shot);
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
