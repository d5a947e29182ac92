#include "engine/assets/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>

#include "engine/assets/PngHeader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) SDL_FreeSurface(surface);
    return rgba;
}

// A PNG's size from its header (the signature, then the IHDR chunk); false when it is no PNG
// or it is cut short (no IEND chunk at its end), so a broken file is found at load as before.
bool pngSize(const std::filesystem::path& file, int& width, int& height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    std::array<std::uint8_t, 24> h{};
    std::array<unsigned char, 8> tail{};
    bool read = SDL_RWread(rw, h.data(), 1, h.size()) == h.size();
    read = read && SDL_RWseek(rw, -8, RW_SEEK_END) >= 0 && SDL_RWread(rw, tail.data(), 1, tail.size()) == tail.size();
    SDL_RWclose(rw);
    if (!read || tail[0] != 'I' || tail[1] != 'E' || tail[2] != 'N' || tail[3] != 'D') return false;
    const auto size = pngHeaderSize(h);
    if (!size) return false;
    width = size->width;
    height = size->height;
    return true;
}

}  // namespace

RefPtr<Texture> Texture::fromFile(const std::filesystem::path& file, std::string key) {
    int w = 0, h = 0;
    if (!pngSize(file, w, h)) return fromSurface(IMG_Load(file.c_str()), std::move(key));
    RefPtr<Texture> t(new Texture());
    t->file_ = file;
    t->width_ = w;
    t->height_ = h;
    t->key_ = std::move(key);
    return t;
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && !file_.empty()) {
        surface_ = toRgba(IMG_Load(file_.c_str()));
        if (!surface_) {
            warnf("cannot decode %s", key_.c_str());
            file_.clear();  // once: it stays an image that draws nothing
        }
    }
    return surface_;
}

void Texture::dropPixels() {
    if (file_.empty() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

RefPtr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string key) {
    SDL_Surface* rgba = toRgba(surface);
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

Texture::Upload* Texture::upload(const void* owner) const { return owner == uploadOwner_ ? upload_.get() : nullptr; }

void Texture::setUpload(const void* owner, std::unique_ptr<Upload> u) {
    uploadOwner_ = owner;
    upload_ = std::move(u);
}

}  // namespace engine
