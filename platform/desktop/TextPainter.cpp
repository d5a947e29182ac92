/*
 * Renders each distinct text into a texture the first time it is drawn and copies that texture on
 * later draws. Fonts are opened on first use, one per pixel size, and both fonts and textures
 * belong to the painter until its destructor. If SDL_ttf or the font cannot be had, drawing does
 * nothing.
 */
#include "platform/desktop/TextPainter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

namespace {

// More kept texts than a frame of the gate draws: the oldest unused go.
constexpr std::size_t kMostKept = 48;

}  // namespace

TextPainter::TextPainter(SDL_Renderer* canvas, std::filesystem::path fontFile)
    : canvas_(canvas), fontFile_(std::move(fontFile)) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) engine::warnf("cannot draw text: %s", TTF_GetError());
}

TextPainter::~TextPainter() {
    for (auto& d : drawn_) SDL_DestroyTexture(d.texture);
    // Fonts must be closed before TTF_Quit, which ends the library they belong to.
    for (auto& [pixels, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::font(int pixels) {
    if (!ttfStarted_) return nullptr;
    // A failed open leaves its null entry in the map, so a missing font is tried and warned about
    // once per size, not on every frame.
    auto [it, added] = fonts_.try_emplace(pixels, nullptr);
    if (added) {
        it->second = TTF_OpenFont(fontFile_.c_str(), pixels);
        if (!it->second) engine::warnf("missing %s: %s", fontFile_.c_str(), TTF_GetError());
    }
    return it->second;
}

void TextPainter::drawCentred(const std::string& text, int pixels, SDL_Color colour, engine::Vec2 centre,
                              int wrapWidth) {
    if (text.empty()) return;
    pixels = std::max(pixels, 1);
    // Size, wrapping and colour are baked into the texture, so a change in one of them needs a new
    // one.
    auto same = [&](const Drawn& d) {
        return d.text == text && d.pixels == pixels && d.wrapWidth == wrapWidth && d.colour.r == colour.r &&
               d.colour.g == colour.g && d.colour.b == colour.b && d.colour.a == colour.a;
    };
    auto it = std::find_if(drawn_.begin(), drawn_.end(), same);
    if (it == drawn_.end()) {
        TTF_Font* f = font(pixels);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, wrapWidth)
                                             : TTF_RenderUTF8_Blended(f, text.c_str(), colour);
        if (!surface) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas_, surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return;
        // If all kept texts were drawn since the last clear-out, none goes and the list grows past
        // 48. Clearing the flags afterwards means a text must be drawn again to survive the next
        // clear-out.
        if (drawn_.size() >= kMostKept) {
            // Texts not drawn since the last clear-out go first.
            auto unused = std::stable_partition(drawn_.begin(), drawn_.end(), [](const Drawn& d) { return d.used; });
            for (auto k = unused; k != drawn_.end(); ++k) SDL_DestroyTexture(k->texture);
            drawn_.erase(unused, drawn_.end());
            for (auto& d : drawn_) d.used = false;
        }
        drawn_.push_back({text, pixels, wrapWidth, colour, texture, w, h, false});
        // push_back may move the storage, so the iterator is taken afresh.
        it = drawn_.end() - 1;
    }
    it->used = true;
    // A 100 x 40 texture centred on (300, 200) has its upper left corner at (250, 180).
    const SDL_FRect where{centre.x - static_cast<float>(it->width) / 2, centre.y - static_cast<float>(it->height) / 2,
                          static_cast<float>(it->width), static_cast<float>(it->height)};
    SDL_RenderCopyF(canvas_, it->texture, nullptr, &where);
}

}  // namespace platform
