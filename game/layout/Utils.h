#pragma once
// Adapts sprites drawn for the 728 x 1024 reference layout to the window size, and converts
// reference and design coordinates to window coordinates. Every call reads the window size
// anew. A window exactly 1136 high counts as 960 high for the height conversions.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace game {

class Utils {
public:
    Utils() = delete;

    /// Stretches the node over the whole window (aspect ratio not kept).
    static void makeFullSize(engine::Node* node);
    /// The game's sprite adaptation (same as makeMultiResolutionForAndroid).
    static void makeMultiResolution(engine::Node* node);
    /// One uniform scale: the mean of the width and height ratios; nothing on a 728-wide window.
    static void makeMultiResolutionForAndroid(engine::Node* node);

    /// x / 728 x window width.
    [[nodiscard]] static float getWidth(float x);
    /// y / 1024 x window height (1136 counts as 960).
    [[nodiscard]] static float getHeight(float y);
    /// Design width: tablets 1024 / 1536 use 960 wide plus a side margin, others x / 720 x W.
    [[nodiscard]] static float getDWidth(float x);
    /// y / 960 x window height (1136 counts as 960).
    [[nodiscard]] static float getDHeight(float y);

    /// A new sprite of `image` placed at `position`, then adapted by `adapt` (makeFullSize or a
    /// makeMultiResolution) and added to `parent` at z-order `z`.
    static engine::RefPtr<engine::Sprite> addSprite(engine::Node* parent, const std::string& image,
                                                    engine::Vec2 position, void (*adapt)(engine::Node*), int z = 0);
    /// A new menu button of `normal` (`selected` while pressed) at `position`, adapted by
    /// makeMultiResolution; a tap calls `tapped`.
    static engine::RefPtr<engine::MenuItem> makeButton(const std::string& normal, const std::string& selected,
                                                       engine::Vec2 position, engine::MenuItem::Handler tapped);
};

/// A point of the 728 x 1024 reference layout, in the window.
[[nodiscard]] inline engine::Vec2 referencePoint(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }
[[nodiscard]] inline engine::Vec2 referencePoint(engine::Vec2 p) { return referencePoint(p.x, p.y); }
/// A point of the design layout, in the window.
[[nodiscard]] inline engine::Vec2 designPoint(float x, float y) { return {Utils::getDWidth(x), Utils::getDHeight(y)}; }

}  // namespace game
