#include "engine/assets/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Surface* decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // Bytes come from outside (downloaded pictures): only the two formats pictures come in are
    // decoded; the library's other decoders trust what a file header claims.
    if (!IMG_isPNG(rw) && !IMG_isJPG(rw)) {
        SDL_RWclose(rw);
        return nullptr;
    }
    return IMG_Load_RW(rw, 1);
}

}  // namespace

RefPtr<Texture> TextureCache::load(const std::string& imageName) {
    if (auto it = textures_.find(imageName); it != textures_.end()) return it->second;
    const auto path = assets_.find(imageName);
    RefPtr<Texture> texture = path ? Texture::fromFile(*path, imageName) : nullptr;
    if (texture && decodeOnLoad_ && !texture->surface()) texture = nullptr;
    if (!texture) {
        assets_.reportMissing(imageName);
        return nullptr;
    }
    textures_[imageName] = texture;
    return texture;
}

void TextureCache::releaseUnused() {
    const std::size_t before = textures_.size();
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
#if defined(__GLIBC__)
    // Images are large: without this the allocator keeps their pages, and the peak only grows.
    if (textures_.size() != before) malloc_trim(0);
#endif
}

RefPtr<Texture> TextureCache::loadWritable(const std::string& fileName) {
    // Not cached: a downloaded file may be replaced by a newer one.
    const auto path = assets_.writablePath(fileName);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return nullptr;
    return Texture::fromSurface(IMG_Load(path->c_str()), "writable:" + fileName);
}

RefPtr<Texture> TextureCache::addImageBytes(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    auto texture = Texture::fromSurface(decode(bytes), key);
    if (texture) textures_[key] = texture;
    return texture;
}

bool saveImageBytesAsPng(AssetLocator& assets, const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    const auto path = assets.writablePath(fileName);
    if (!path) return false;
    SDL_Surface* surface = decode(bytes);
    if (!surface) return false;
    // Written beside and renamed, so a reader never sees half a picture.
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    const auto temp = std::filesystem::path(path->string() + ".tmp");
    const bool saved = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        std::filesystem::remove(temp, ec);
        warnf("cannot save %s", fileName.c_str());
        return false;
    }
    std::filesystem::rename(temp, *path, ec);
    return !ec;
}

}  // namespace engine
