/*
 * Draws the signs, the script's finger and the stopped-script note over the game's picture. The
 * textures are loaded once in the constructor, and draw then reads everything that changes from
 * the OverlayState it is given. An image that failed to load is logged and its drawing skipped.
 * The note is drawn last, so it covers what lies beneath it.
 */
#include "platform/desktop/Overlay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Shares of the game's width: the signs keep their place and size on every window.
constexpr float kSignWidth = 0.09f;
constexpr float kSignMargin = 0.02f;
constexpr float kFingerWidth = 0.11f;
// The note of a stopped script: along the bottom, its text this share of the width high.
constexpr float kNoteText = 0.032f;

SDL_Texture* loadSign(SDL_Renderer* canvas, const std::filesystem::path& file) {
    SDL_Texture* texture = IMG_LoadTexture(canvas, file.c_str());
    if (!texture) engine::warnf("missing %s: %s", file.c_str(), IMG_GetError());
    return texture;
}

}  // namespace

Overlay::Overlay(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize)
    : canvas_(canvas),
      gameSize_(gameSize),
      mutedSign_(loadSign(canvas, assets / "desktop-muted.png")),
      unsavedSign_(loadSign(canvas, assets / "desktop-unsaved.png")),
      fingerMark_(loadSign(canvas, assets / "desktop-finger.png")),
      text_(canvas, assets / "fonts" / "DejaVuSans-Bold.ttf") {}

// SDL frees a renderer's textures along with the renderer, so the overlay must be destroyed before
// its canvas.
Overlay::~Overlay() {
    for (SDL_Texture* t : {mutedSign_, unsavedSign_, fingerMark_}) {
        if (t) SDL_DestroyTexture(t);
    }
}

void Overlay::draw(const OverlayState& state) {
    const float w = gameSize_.width;
    // The signs from the top right corner leftwards: muted, then unsaved.
    const float side = w * kSignWidth, margin = w * kSignMargin;
    // At a width of 1000 the first sign spans x 890 to 980 and right moves to 870, so the second
    // spans 780 to 870. A sign that is not shown leaves no gap.
    float right = w - margin;
    for (const auto& [shown, sign] : {std::pair{state.muted, mutedSign_}, std::pair{state.unsaved, unsavedSign_}}) {
        if (!shown || !sign) continue;
        const SDL_FRect where{right - side, margin, side, side};
        SDL_RenderCopyF(canvas_, sign, nullptr, &where);
        right -= side + margin;
    }
    if (state.finger && fingerMark_) {
        const float finger = w * kFingerWidth;
        // The finger's y counts up from the bottom and SDL's down from the top, hence the flip;
        // taking off half the size centres the mark on the point.
        const SDL_FRect where{state.finger->x - finger / 2, gameSize_.height - state.finger->y - finger / 2, finger,
                              finger};
        SDL_RenderCopyF(canvas_, fingerMark_, nullptr, &where);
    }
    if (!state.scriptStopped.empty()) drawScriptStopped(state.scriptStopped);
}

void Overlay::drawScriptStopped(const std::string& why) {
    const float w = gameSize_.width, h = gameSize_.height;
    const int pixels = std::max(10, static_cast<int>(w * kNoteText));
    // At a width of 1000 the text is 32 pixels and the band 160, with the heading placed about 35
    // below the band's top and the reason about 99.
    const float height = static_cast<float>(pixels) * 5.f;
    SDL_SetRenderDrawBlendMode(canvas_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(canvas_, 0x4a, 0x2f, 0x3a, 225);
    const SDL_FRect band{0, h - height, w, height};
    SDL_RenderFillRectF(canvas_, &band);
    const SDL_Color yellow{0xff, 0xd9, 0x3d, 255}, white{255, 255, 255, 255};
    text_.drawCentred("The script stopped early", pixels, yellow, {w / 2, h - height + pixels * 1.1f});
    text_.drawCentred(why, pixels * 4 / 5, white, {w / 2, h - height + pixels * 3.1f}, static_cast<int>(w * 0.94f));
}

}  // namespace platform
