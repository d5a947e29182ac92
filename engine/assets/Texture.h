#pragma once
// An image (RGBA). One read from an asset file knows its size from the file's header and
// decodes its pixels only when they are first needed; the renderer uploads it lazily, and may
// let the pixels go once a GPU has them (they are decoded again if ever needed).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Surface;

namespace engine {

class Texture : public Ref {
public:
    /// Takes ownership of the surface (converted to RGBA32).
    static RefPtr<Texture> fromSurface(SDL_Surface* surface, std::string key);
    /// An image file: a PNG is only measured now, anything else decoded; nullptr when it is
    /// neither a PNG nor a decodable image.
    static RefPtr<Texture> fromFile(const std::filesystem::path& file, std::string key);
    ~Texture() override;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    [[nodiscard]] const std::string& key() const { return key_; }
    /// The pixels, decoded now if they were not yet (nullptr when that fails).
    [[nodiscard]] SDL_Surface* surface() const;
    [[nodiscard]] bool hasPixels() const { return surface_ != nullptr; }
    /// Frees the pixels of an image that can decode them again from its file.
    void dropPixels();

    /// Renderer-owned upload of this texture (opaque to everyone else).
    struct Upload {
        virtual ~Upload() = default;
    };
    [[nodiscard]] Upload* upload(const void* owner) const;
    void setUpload(const void* owner, std::unique_ptr<Upload> u);

private:
    Texture() = default;
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::filesystem::path file_;  // empty: the pixels exist only in memory (or cannot be read)
    int width_ = 0, height_ = 0;
    std::string key_;
    const void* uploadOwner_ = nullptr;
    std::unique_ptr<Upload> upload_;
};

}  // namespace engine
