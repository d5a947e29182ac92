/*
 * Turns one drawn frame into a list of quads in SDL's terms and plays that list back with plain
 * SDL calls. While a scene draws into FrameRecorder, drawTexture reduces each transform to a
 * centred box, an angle and a mirror flag. RawReplay then makes one texture per quad up front,
 * either from the whole image or already scaled to its target size, so drawFrame only clears,
 * copies and flushes.
 */
#include "bench/FrameReplay.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {
// Clamps before scaling, so out-of-range tints saturate instead of wrapping: 1.5 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f)); }
}  // namespace

void FrameRecorder::drawTexture(const engine::Texture& texture, const engine::Rect& source, engine::Size quadSize,
                                const engine::AffineTransform& toWorld, float opacity, engine::Color tint,
                                bool additive) {
    // The same rectangle the game's renderer works out: centre, side lengths, rotation.
    const engine::Vec2 p0 = toWorld.apply(engine::Vec2{0.f, 0.f});
    const engine::Vec2 p1 = toWorld.apply(engine::Vec2{quadSize.width, 0.f});
    const engine::Vec2 p3 = toWorld.apply(engine::Vec2{0.f, quadSize.height});
    const engine::Vec2 c = toWorld.apply(engine::Vec2{quadSize.width * 0.5f, quadSize.height * 0.5f});
    // World y points up and SDL's down: a is the width edge with y negated, b the height edge with
    // y negated and then reversed, so an upright quad gives (w, 0) and (0, h).
    const engine::Vec2 a{p1.x - p0.x, -(p1.y - p0.y)};
    const engine::Vec2 b{-(p3.x - p0.x), p3.y - p0.y};
    const float la = a.length(), lb = b.length();
    if (la < 1e-4f || lb < 1e-4f) return;
    // A negative cross product means the transform flips the quad. Either flip is stored as a
    // horizontal one plus a turn: a vertical flip gives a = (w, 0) and b = (0, -h), so x becomes
    // (-w, 0) and the angle 180.
    const bool mirrored = a.x * b.y - a.y * b.x < 0.f;
    const engine::Vec2 x = mirrored ? engine::Vec2{-a.x, -a.y} : a;
    double angle = std::atan2(static_cast<double>(x.y), static_cast<double>(x.x)) * 180.0 / M_PI;
    if (std::fabs(angle) < 1e-4) angle = 0.0;
    const float cy = 1280.f - c.y;
    quads.push_back({engine::RefPtr<engine::Texture>(const_cast<engine::Texture*>(&texture)),
                     SDL_Rect{static_cast<int>(std::lround(source.minX())), static_cast<int>(std::lround(source.minY())),
                              static_cast<int>(std::lround(source.size.width)),
                              static_cast<int>(std::lround(source.size.height))},
                     SDL_FRect{c.x - la * 0.5f, cy - lb * 0.5f, la, lb}, angle, mirrored,
                     SDL_Color{toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a * opacity)}, additive});
}

RawReplay::RawReplay(SDL_Renderer* renderer, const std::vector<FrameRecorder::Quad>& quads, Mode mode)
    : renderer_(renderer) {
    for (const auto& q : quads) {
        SDL_Surface* pixels = q.texture->surface();
        if (!pixels) continue;
        Item item{nullptr, q.source, q.target, q.angle, q.mirrored, q.colour};
        if (mode == Mode::PreScaled) {
            const int w = std::max(1, static_cast<int>(std::lround(q.target.w)));
            const int h = std::max(1, static_cast<int>(std::lround(q.target.h)));
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            // Without this the blit could blend onto the blank surface and darken half-transparent
            // pixels; the copy must keep colour and alpha as they are.
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
            SDL_Rect src = q.source;
            SDL_BlitScaled(pixels, &src, scaled, nullptr);
            if (q.mirrored) {  // mirrored once too, so drawing it is a plain copy
                for (int y = 0; y < h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch);
                    std::reverse(row, row + w);
                }
                item.mirrored = false;
            }
            item.texture = SDL_CreateTextureFromSurface(renderer, scaled);
            SDL_FreeSurface(scaled);
            item.source = {0, 0, w, h};
            // Rounding the size must not move the centre, about which the copy is turned: a width
            // of 100.4 becomes 100 and x moves right by 0.2.
            item.target = {q.target.x + (q.target.w - static_cast<float>(w)) * 0.5f,
                           q.target.y + (q.target.h - static_cast<float>(h)) * 0.5f, static_cast<float>(w),
                           static_cast<float>(h)};
        } else {
            item.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        }
        if (!item.texture) continue;
        SDL_SetTextureBlendMode(item.texture, q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        items_.push_back(item);
    }
}

RawReplay::~RawReplay() {
    for (auto& item : items_) SDL_DestroyTexture(item.texture);
}

void RawReplay::drawFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& item : items_) {
        SDL_SetTextureColorMod(item.texture, item.colour.r, item.colour.g, item.colour.b);
        SDL_SetTextureAlphaMod(item.texture, item.colour.a);
        SDL_RenderCopyExF(renderer_, item.texture, &item.source, &item.target, item.angle, nullptr,
                          item.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // SDL may queue draw calls, so the flush makes the work happen inside the caller's timing.
    SDL_RenderFlush(renderer_);
}

}  // namespace bench
