/*
 * Turns layout coordinates into window coordinates and scales nodes to match. Two coordinate
 * systems are in use: getWidth and getHeight take the reference layout, getDWidth and getDHeight
 * the design layout, and mixing them misplaces a node. The node scalers build on the reference
 * pair, and addSprite and makeButton combine placing with scaling.
 */
#include "game/layout/Utils.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace game {

namespace {

constexpr float kReferenceWidth = 728.f;
constexpr float kReferenceHeight = 1024.f;
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 960.f;

engine::Size window() { return engine::Director::instance().winSize(); }

// The 640 x 1136 phones are laid out as if they were 960 high.
float correctedHeight() {
    const float h = window().height;
    return h == 1136.f ? 960.f : h;
}

bool isEmpty(const engine::Rect& box) { return box.size.width == 0.f || box.size.height == 0.f; }

}  // namespace

void Utils::makeFullSize(engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    // A missing image gives an empty node; stretching it would divide by zero.
    if (isEmpty(box)) return;
    const engine::Size w = window();
    // Set outright, not multiplied into the scale the node already has.
    node->setScale(w.width / box.size.width, w.height / box.size.height);
}

void Utils::makeMultiResolution(engine::Node* node) { makeMultiResolutionForAndroid(node); }

void Utils::makeMultiResolutionForAndroid(engine::Node* node) {
    // The reference layout is shown as drawn.
    if (window().width == kReferenceWidth) return;
    const engine::Rect box = node->boundingBox();
    if (isEmpty(box)) return;
    const float bw = box.size.width;
    const float bh = box.size.height;
    // The box size cancels out, so every node gets the same scale in a given window: 1456 x 1024
    // gives ratios of 2 and 1, hence 1.5.
    const float sx = getWidth(bw) / bw;
    const float sy = getHeight(bh) / bh;
    node->setScale((sx + sy) * 0.5f);
}

float Utils::getWidth(float x) { return x / kReferenceWidth * window().width; }

float Utils::getHeight(float y) { return y / kReferenceHeight * correctedHeight(); }

float Utils::getDWidth(float x) {
    const engine::Size w = window();
    // Either side may match, so both orientations count as a tablet.
    const bool retinaTablet = w.width == 1536.f || w.height == 1536.f;
    const bool tablet = retinaTablet || w.width == 1024.f || w.height == 1024.f;
    if (tablet) {
        // Tablets show the 960-wide design at 1024 points with a 43-point margin.
        const float k = retinaTablet ? 2.f : 1.f;
        // The window's own width plays no part here: x = 480 gives 512 + 43 = 555, and twice that,
        // 1110, when a side is 1536.
        return x / kDesignHeight * (1024.f * k) + 43.f * k;
    }
    return x / kDesignWidth * w.width;
}

float Utils::getDHeight(float y) { return y / kDesignHeight * correctedHeight(); }

engine::RefPtr<engine::Sprite> Utils::addSprite(engine::Node* parent, const std::string& image, engine::Vec2 position,
                                                void (*adapt)(engine::Node*), int z) {
    auto sprite = engine::Sprite::create(image);
    // The position must already be in window coordinates, since it is set unchanged. The adapt
    // function is called unchecked and must not be null.
    sprite->setPosition(position);
    adapt(sprite.get());
    parent->addChild(sprite, z);
    return sprite;
}

engine::RefPtr<engine::MenuItem> Utils::makeButton(const std::string& normal, const std::string& selected,
                                                   engine::Vec2 position, engine::MenuItem::Handler tapped) {
    auto button = engine::MenuItem::create(normal, selected, std::move(tapped));
    // The button is not added to anything here; the caller has to put it in a menu.
    button->setPosition(position);
    makeMultiResolution(button.get());
    return button;
}

}  // namespace game
