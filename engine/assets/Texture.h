#pragma once
// A decoded image in memory (RGBA). The renderer uploads it lazily.
#include <cstdint>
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
    ~Texture() override;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    [[nodiscard]] const std::string& key() const { return key_; }
    [[nodiscard]] SDL_Surface* surface() const { return surface_; }

    /// Renderer-owned upload of this texture (opaque to everyone else).
    struct Upload {
        virtual ~Upload() = default;
    };
    [[nodiscard]] Upload* upload(const void* owner) const;
    void setUpload(const void* owner, std::unique_ptr<Upload> u);

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string key_;
    const void* uploadOwner_ = nullptr;
    std::unique_ptr<Upload> upload_;
};

}  // namespace engine
