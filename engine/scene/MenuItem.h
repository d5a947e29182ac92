#pragma once
// A button of a menu: a normal and a selected image (both replaceable at runtime), an enabled
// flag and a handler called when a touch that began on it ends on it. Anchored at (0.5, 0.5);
// its content size is its normal image's size.
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem* sender)>;

    static RefPtr<MenuItem> create(const std::string& normalImage, const std::string& selectedImage, Handler handler);

    void setNormalImage(const std::string& imageName);
    void setSelectedImage(const std::string& imageName);
    [[nodiscard]] const std::string& normalImage() const { return normalImage_; }
    [[nodiscard]] const std::string& selectedImage() const { return selectedImage_; }
    void setHandler(Handler h) { handler_ = std::move(h); }

    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setSelected(bool on) { selected_ = on; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    /// Calls the handler (as a release over the item does).
    void activate();

    /// The menu item's image for selectors and the dump is its normal image.
    [[nodiscard]] std::string imageName() const override { return normalImage_; }
    [[nodiscard]] const char* typeName() const override { return "MenuItem"; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    MenuItem();

private:
    RefPtr<Texture> normalTexture_, selectedTexture_;
    std::string normalImage_, selectedImage_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
