#include "engine/assets/Texture.h"

#include <SDL.h>

namespace engine {

RefPtr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string key) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    // Some decoders give a picture of no pixels for a bare header: that is no image either.
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    RefPtr<Texture> t(new Texture());
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->key_ = std::move(key);
    return t;
}

Texture::~Texture() {
    upload_.reset();  // before the pixels it was made from
    if (surface_) SDL_FreeSurface(surface_);
}

Texture::Upload* Texture::upload(const void* owner) const {
    return owner == uploadOwner_ ? upload_.get() : nullptr;
}

void Texture::setUpload(const void* owner, std::unique_ptr<Upload> u) {
    uploadOwner_ = owner;
    upload_ = std::move(u);
}

}  // namespace engine
