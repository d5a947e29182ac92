/*
 * Draws two images over the game's picture, each a square sized by the game's width, so a 720 wide
 * game gets a muted sign of 64.8 and a finger of 79.2. The textures are loaded once with the
 * renderer and belong to it, so the overlay must be destroyed before that renderer.
 */
#include "platform/desktop/Overlay.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Shares of the game's width: the signs keep their place and size on every window.
constexpr float kSignWidth = 0.09f;
constexpr float kSignMargin = 0.02f;
constexpr float kFingerWidth = 0.11f;

SDL_Texture* loadSign(SDL_Renderer* canvas, const std::filesystem::path& file) {
    SDL_Texture* texture = IMG_LoadTexture(canvas, file.c_str());
    // A missing image is only warned about; the null texture makes draw skip that sign.
    if (!texture) engine::warnf("missing %s: %s", file.c_str(), IMG_GetError());
    return texture;
}

}  // namespace

Overlay::Overlay(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize)
    : canvas_(canvas),
      gameSize_(gameSize),
      mutedSign_(loadSign(canvas, assets / "desktop-muted.png")),
      fingerMark_(loadSign(canvas, assets / "desktop-finger.png")) {}

Overlay::~Overlay() {
    if (mutedSign_) SDL_DestroyTexture(mutedSign_);
    if (fingerMark_) SDL_DestroyTexture(fingerMark_);
}

void Overlay::draw(bool muted, std::optional<engine::Vec2> finger) const {
    const float w = gameSize_.width;
    if (muted && mutedSign_) {
        const float side = w * kSignWidth, margin = w * kSignMargin;
        const SDL_FRect where{w - margin - side, margin, side, side};
        SDL_RenderCopyF(canvas_, mutedSign_, nullptr, &where);
    }
    if (finger && fingerMark_) {
        const float side = w * kFingerWidth;
        // Centres the mark on the finger and turns y over, as SDL counts from the top: in a height
        // of 1280, y = 300 puts the centre at 980.
        const SDL_FRect where{finger->x - side / 2, gameSize_.height - finger->y - side / 2, side, side};
        SDL_RenderCopyF(canvas_, fingerMark_, nullptr, &where);
    }
}

}  // namespace platform
