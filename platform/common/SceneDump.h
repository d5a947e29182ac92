#pragma once
// The scene graph as JSON: for each node its type, image, tag, z, visibility, opacity,
// position, scale, rotation, anchor, content size, bounding box in window coordinates and its
// children in the order added.
#include <string>

namespace engine {
class Node;
}

namespace platform {

std::string sceneToJson(const engine::Node& root);

}  // namespace platform
