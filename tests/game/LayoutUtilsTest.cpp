// Screen-size adaptation over the window sizes the game ships on.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Node.h"
#include "game/layout/Utils.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

struct SizeCase {
    engine::Size window;
    float width384;                        // getWidth(384)
    float height409;                       // getHeight(409.6)
    float dWidth115;                       // getDWidth(115.2)
    float dHeight890;                      // getDHeight(890.88)
    std::optional<float> multiResolution;  // scale after makeMultiResolution; none: unchanged
};

const SizeCase kSizes[] = {
    {{1280, 720}, 675.16484f, 288.f, 204.8f, 668.16f, 1.2306834f},
    {{2048, 1536}, 1080.26374f, 614.4f, 331.76f, 1425.408f, 2.1565934f},
    {{1024, 768}, 540.13187f, 307.2f, 165.88f, 712.704f, 1.0782967f},
    // The reference width: sprites stay as drawn.
    {{728, 1024}, 384.f, 409.6f, 165.88f, 950.272f, std::nullopt},
    // 1136 high counts as 960 for heights.
    {{640, 1136}, 337.58242f, 384.f, 102.4f, 890.88f, 0.9083104f},
    {{720, 1280}, 379.78022f, 512.f, 115.2f, 1187.84f, 1.1195055f},
    {{1536, 2048}, 810.1978f, 819.2f, 331.76f, 1900.544f, 2.0549451f},
};

class LayoutUtilsTest : public GameFixture {};

TEST_F(LayoutUtilsTest, ConversionsAndScalesPerWindowSize) {
    for (const auto& c : kSizes) {
        SCOPED_TRACE(testing::PrintToString(c.window));
        launch(c.window);
        constexpr float tol = 1e-3f;
        EXPECT_NEAR(Utils::getWidth(384.f), c.width384, tol);
        EXPECT_NEAR(Utils::getHeight(409.6f), c.height409, tol);
        EXPECT_NEAR(Utils::getDWidth(115.2f), c.dWidth115, tol);
        EXPECT_NEAR(Utils::getDHeight(890.88f), c.dHeight890, tol);

        // A pre-scaled node: the scale comes from the window alone, and a second call keeps it.
        auto node = engine::Node::create();
        node->setContentSize({200, 100});
        node->setScale(0.7f);
        Utils::makeMultiResolution(node.get());
        const float expected = c.multiResolution.value_or(0.7f);
        EXPECT_NEAR(node->scaleX(), expected, 1e-5f);
        EXPECT_NEAR(node->scaleY(), expected, 1e-5f);
        Utils::makeMultiResolution(node.get());
        EXPECT_NEAR(node->scaleX(), expected, 1e-5f);

        // Backgrounds cover the window exactly, the 1136 height included.
        auto background = engine::Node::create();
        background->setContentSize({200, 100});
        Utils::makeFullSize(background.get());
        EXPECT_NEAR(background->boundingBox().size.width, c.window.width, 1e-2f);
        EXPECT_NEAR(background->boundingBox().size.height, c.window.height, 1e-2f);
    }
}

TEST_F(LayoutUtilsTest, EmptyNodesOfMissingImagesKeepAFiniteScale) {
    launch({1280, 720});
    auto empty = engine::Node::create();
    Utils::makeFullSize(empty.get());
    Utils::makeMultiResolution(empty.get());
    EXPECT_EQ(empty->scaleX(), 1.f);
    EXPECT_EQ(empty->scaleY(), 1.f);
}

}  // namespace
}  // namespace game::test
