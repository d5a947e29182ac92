#include "engine/assets/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/ReplacedFile.h"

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

namespace {

// An SDL stream that hands what the PNG writer writes to a file being replaced; a failed write
// fails the stream, so the writer stops there.
SDL_RWops* streamInto(ReplacedFile& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("not seekable"); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<ReplacedFile*>(self->hidden.unknown.data1);
        return out.write(data, size * count) ? count : 0;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool saveSurfaceAsPng(AssetLocator& assets, SDL_Surface* surface, const std::string& fileName) {
    const auto path = assets.writablePath(fileName);
    if (!path || !surface) return false;
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    // Written beside and renamed, so a reader never sees half a picture; on a full disk the old
    // picture (or none) stays and the half-written one goes.
    ReplacedFile file(*path);
    SDL_RWops* stream = file.ok() ? streamInto(file) : nullptr;
    const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (encoded && file.commit()) return true;
    warnf("cannot save %s (%s)", fileName.c_str(),
          !file.error().empty() ? file.error().c_str()
          : stream              ? SDL_GetError()
                                : "no stream");
    return false;
}

bool saveImageBytesAsPng(AssetLocator& assets, const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    SDL_Surface* surface = decode(bytes);
    if (!surface) return false;
    const bool saved = saveSurfaceAsPng(assets, surface, fileName);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
