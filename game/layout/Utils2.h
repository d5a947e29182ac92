#pragma once
// The same adaptation as Utils, used for a few sprites of the title and patient selection
// screens. Every operation gives exactly Utils's result.
namespace engine {
class Node;
}

namespace game {

class Utils2 {
public:
    Utils2() = delete;

    static void makeFullSize(engine::Node* node);
    static void makeMultiResolution(engine::Node* node);
    static void makeMultiResolutionForAndroid(engine::Node* node);
    [[nodiscard]] static float getWidth(float x);
    [[nodiscard]] static float getHeight(float y);
    [[nodiscard]] static float getDWidth(float x);
    [[nodiscard]] static float getDHeight(float y);
};

}  // namespace game
