/*
 * Shows a rectangle of a texture as a node: image changes go through setTexture, which picks the
 * first rectangle through setTextureRect, and draw reads the result.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create(const std::string& imageName) {
    RefPtr<Sprite> s(new Sprite());
    s->setImage(imageName);
    return s;
}

RefPtr<Sprite> Sprite::createFromWritableFile(const std::string& fileName) {
    auto texture = Director::instance().textureCache().loadWritable(fileName);
    if (!texture) return nullptr;
    RefPtr<Sprite> s(new Sprite());
    s->setTexture(texture, fileName);
    return s;
}

RefPtr<Sprite> Sprite::createEmpty() { return RefPtr<Sprite>(new Sprite()); }

void Sprite::setImage(const std::string& imageName) {
    // If the load yields null, the sprite still records the requested name but draws nothing.
    setTexture(Director::instance().textureCache().load(imageName), imageName);
}

void Sprite::setTexture(const RefPtr<Texture>& texture, const std::string& imageName) {
    // The first image a sprite gets sets its rectangle; later swaps keep it.
    const bool firstImage = !texture_ && textureRect_.size == Size{};
    // Assigned only after firstImage is worked out, since a non-null texture_ would make that test
    // false.
    texture_ = texture;
    imageName_ = imageName;
    // A 64x32 first image gives a 64x32 rectangle and content size; a null one leaves both alone,
    // so the next image still counts as first.
    if (firstImage && texture_) setTextureRect(Rect({0.f, 0.f}, texture_->size()));
}

void Sprite::setTextureRect(const Rect& rectInImagePixels) {
    textureRect_ = rectInImagePixels;
    setContentSize(rectInImagePixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_ || textureRect_.size.width <= 0.f || textureRect_.size.height <= 0.f) return;
    // Opacity is scaled by 255, so 51 becomes 0.2.
    renderer.drawTexture(*texture_, textureRect_, contentSize(), toWorld, static_cast<float>(opacity()) / 255.f, color_,
                         additive_);
}

}  // namespace engine
