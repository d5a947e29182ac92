#pragma once
// What nodes draw with. `toWorld` maps a quad's own coordinates (origin lower left, y up) to
// window coordinates (origin lower left, y up); implementations flip to their own space.
#include <filesystem>
#include <optional>

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    [[nodiscard]] virtual Size size() const = 0;
    virtual void beginFrame(Color clear) = 0;
    /// Draws `source` (image pixels, origin top left) of the texture onto the quad
    /// (0, 0)-(size) of the node, transformed by toWorld.
    virtual void drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                             const AffineTransform& toWorld, float opacity, Color tint,
                             bool additive) = 0;
    /// Fills the whole window (the fade's black).
    virtual void fillWindow(Color color) = 0;
    /// Restricts drawing to a window rectangle (origin lower left); nothing lifts it.
    virtual void setClip(std::optional<Rect> windowRect) = 0;
    /// Decodes the images that a frame drawn since beginFrame skipped for want of pixels (never
    /// decoded inside the drawing loop); true when any was decoded, and the frame must be drawn again.
    virtual bool decodeWantedImages() { return false; }
    virtual void endFrame() = 0;
    /// Writes the last frame as PNG.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
