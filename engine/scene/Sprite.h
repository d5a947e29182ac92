#pragma once
// An image node, anchored at (0.5, 0.5). Its texture rectangle (image pixels, origin at the
// image's top left) starts as the whole image and is kept when the image is swapped; the
// content size is the rectangle's size. Pixels outside the image clamp to its edge.
#include <string>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    /// From an asset name ("heart-Stomach.png"). A missing or unreadable image is logged and
    /// traced once and gives an empty sprite of size zero.
    static RefPtr<Sprite> create(const std::string& imageName);
    /// From a file in the writable (data) folder; nullptr when it cannot be read.
    static RefPtr<Sprite> createFromWritableFile(const std::string& fileName);
    /// A sprite without an image (size zero) that may get one later.
    static RefPtr<Sprite> createEmpty();

    /// Swaps the image through the texture cache; the texture rectangle, size, position,
    /// scale and visibility stay as they were.
    void setImage(const std::string& imageName);
    void setTexture(const RefPtr<Texture>& texture, const std::string& imageName);
    [[nodiscard]] const RefPtr<Texture>& texture() const { return texture_; }

    void setTextureRect(const Rect& rectInImagePixels);
    [[nodiscard]] Rect textureRect() const { return textureRect_; }

    /// Multiplies the image colours (white leaves them unchanged).
    void setColor(Color c) { color_ = c; }
    [[nodiscard]] Color color() const { return color_; }
    void setAdditiveBlending(bool on) { additive_ = on; }

    [[nodiscard]] std::string imageName() const override { return imageName_; }
    [[nodiscard]] const char* typeName() const override { return "Sprite"; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    std::string imageName_;
    Rect textureRect_;
    Color color_;
    bool additive_ = false;
};

}  // namespace engine
