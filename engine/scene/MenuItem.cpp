/*
 * Loads a button's images through the director's texture cache, draws one of them and runs a
 * stored handler. The normal image alone sets the content size, while the selected flag only
 * changes which texture draw() picks, the normal one standing in when there is no selected
 * texture.
 */
#include "engine/scene/MenuItem.h"

#include "engine/assets/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<MenuItem> MenuItem::create(const std::string& normalImage, const std::string& selectedImage, Handler handler) {
    RefPtr<MenuItem> item(new MenuItem());
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage);
    item->handler_ = std::move(handler);
    return item;
}

void MenuItem::setNormalImage(const std::string& imageName) {
    normalImage_ = imageName;
    normalTexture_ = imageName.empty() ? nullptr : Director::instance().textureCache().load(imageName);
    // Without a texture the size becomes zero, so no rectangle is left over from the previous
    // image.
    setContentSize(normalTexture_ ? normalTexture_->size() : Size{});
}

void MenuItem::setSelectedImage(const std::string& imageName) {
    selectedImage_ = imageName;
    selectedTexture_ = imageName.empty() ? nullptr : Director::instance().textureCache().load(imageName);
}

void MenuItem::activate() {
    if (!handler_) return;
    RefPtr<MenuItem> keep(this);  // the handler may remove the item
    // Called through a copy, because the handler may call setHandler() on this item and so replace
    // the function that is running.
    const Handler h = handler_;
    h(this);
}

void MenuItem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    // The selected image sits on the item's lower-left corner at its own size.
    const Texture* texture = selected_ && selectedTexture_ ? selectedTexture_.get() : normalTexture_.get();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    renderer.drawTexture(*texture, Rect({0.f, 0.f}, texture->size()), texture->size(), toWorld,
                         static_cast<float>(opacity()) / 255.f, Color{}, false);
}

}  // namespace engine
