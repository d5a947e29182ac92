/*
 * Turns shares of a node's content size into a point, so {0.5, 0.5} gives its middle.
 */
#include "game/screens/frame/Places.h"

namespace game {

engine::Vec2 pointOf(const engine::Node* node, engine::Vec2 fraction) {
    const auto size = node->contentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

}  // namespace game
