#pragma once
// Decoded images by name, loaded once.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

class AssetLocator;

class TextureCache {
public:
    explicit TextureCache(AssetLocator& assets) : assets_(assets) {}

    /// An asset image; nullptr (after reporting it missing once) when absent or unreadable.
    /// Until decodeFromNowOn(), a PNG is only measured and decoded when first drawn.
    RefPtr<Texture> load(const std::string& imageName);
    /// From now on images are decoded as they are loaded, in the step of the screen that
    /// loads them, so no frame of play waits on a decode. The director calls it after the first
    /// frame: the first screen decodes only what it draws.
    void decodeFromNowOn() { decodeOnLoad_ = true; }
    /// An image file in the writable folder; nullptr when absent or unreadable (not traced).
    RefPtr<Texture> loadWritable(const std::string& fileName);
    /// Decodes image bytes (PNG, JPEG) under a key; nullptr when they are not an image.
    RefPtr<Texture> addImageBytes(const std::string& key, const std::vector<std::uint8_t>& bytes);
    void clear() { textures_.clear(); }
    /// Lets go of every image nothing else holds (no node of a living scene uses it), and hands
    /// the freed memory back to the system. The director calls it after a scene switch.
    void releaseUnused();
    /// Images held (for tests and the benchmark).
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    AssetLocator& assets_;
    std::map<std::string, RefPtr<Texture>> textures_;
    bool decodeOnLoad_ = false;
};

/// Saves image bytes (decoded and re-encoded as PNG) to a file of the writable folder; false,
/// with the old file left as it was, when they are no image or the file cannot be written whole
/// (a full disk included).
bool saveImageBytesAsPng(AssetLocator& assets, const std::vector<std::uint8_t>& bytes, const std::string& fileName);
/// The same for a picture already decoded (the caller keeps the surface).
bool saveSurfaceAsPng(AssetLocator& assets, SDL_Surface* surface, const std::string& fileName);

}  // namespace engine
