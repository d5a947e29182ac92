/*
 * Converts layout coordinates through Utils, and fractions through a node's unscaled content size:
 * {0.5, 0.2} of a 200 by 100 node is {100, 20}.
 */
#include "game/screens/frame/Places.h"

#include "game/layout/Utils.h"

namespace game {

engine::Vec2 referencePoint(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }

engine::Vec2 designPoint(float x, float y) { return {Utils::getDWidth(x), Utils::getDHeight(y)}; }

engine::Vec2 pointOf(const engine::Node* node, engine::Vec2 fraction) {
    const auto size = node->contentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

}  // namespace game
