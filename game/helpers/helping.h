#pragma once
// The toolkit of every screen: hit and contact tests between sprites, random numbers
// from the engine's one random source, image swaps and numbered image names, the jelly
// squash-and-stretch, the device scale, and sound playback.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

class helping {
public:
    helping() = delete;

    /// The point lies in the node's bounding box (edges included).
    [[nodiscard]] static bool ifContainPoint(engine::Node* node, engine::Vec2 point);
    /// The bounding boxes intersect (touching edges count).
    [[nodiscard]] static bool ifColllide(engine::Node* a, engine::Node* b);
    /// Hit test of a child: a box of the child's size centred on its world position.
    [[nodiscard]] static bool childContainsPoint(engine::Node* parent, engine::Node* child, engine::Vec2 point);
    /// A box of the child's size extending right and up from its world position, against the
    /// other node's bounding box as it is.
    [[nodiscard]] static bool childCollision(engine::Node* parent, engine::Node* child, engine::Node* other);
    /// The same box for both children.
    [[nodiscard]] static bool childToChildCollision(engine::Node* parentA, engine::Node* childA, engine::Node* parentB,
                                                    engine::Node* childB);
    /// The child's position converted by the parent into window coordinates.
    [[nodiscard]] static engine::Vec2 getPositionInParent(engine::Node* parent, engine::Node* child);
    [[nodiscard]] static float distanceBetweenTwoPoints(engine::Vec2 a, engine::Vec2 b);
    /// Uniform in [low, high], both ends included.
    [[nodiscard]] static int randomInt(int low, int high);
    /// Shuffles in place and returns the same array.
    template <class T>
    static std::vector<T>& randomArray(std::vector<T>& array);

    /// Swaps the sprite's image; its texture rectangle, size, position and scale stay.
    static void chnageImages(engine::Sprite* sprite, const std::string& imageName);
    /// The image name a pattern makes with a number ("gp2-character-%d.png" and 2). Each name is
    /// composed once and kept, so the frames of an animation swap without composing anything.
    [[nodiscard]] static const std::string& numberedImage(std::string_view pattern, int number);
    /// Squash and stretch for ever, 0.5 s each way.
    static void createJellyAnimation(engine::Node* node);
    /// One 0.3 s squash and stretch, only when the node runs no action.
    static void createJellyAnimationOnce(engine::Node* node);
    /// Device-dependent scale; on most window sizes it also rescales the sprite per axis.
    static float getDeviceScale(engine::Node* sprite);

    /// A sound effect, once (or looping), when "sound" is on.
    static void playSounds(const std::string& file, bool loop = false);
    /// The looping background music (callers check "sound").
    static void playBackGroundSounds();
};

template <class T>
std::vector<T>& helping::randomArray(std::vector<T>& array) {
    const auto count = static_cast<std::uint32_t>(array.size());
    auto& random = engine::Director::instance().random();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::swap(array[i], array[random.next32() % count]);
    }
    return array;
}

}  // namespace game
