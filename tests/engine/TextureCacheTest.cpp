// The texture cache after a scene switch: images only the old scene showed are let go, images
// the new scene shows stay loaded; images are measured at load and their pixels decoded later,
// but a file cut short is found at load.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class TextureCacheTest : public EngineFixture {};

TEST_F(TextureCacheTest, ImagesOnlyTheOldSceneShowedAreReleasedAfterTheSwitch) {
    makePng("shared.png", 10, 10);
    makePng("old-only.png", 20, 10);
    makePng("new-only.png", 30, 10);
    for (const Transition transition : {Transition::none(), Transition::fade(0.5f)}) {
        Layer* oldLayer = runScene();
        oldLayer->addChild(Sprite::create("shared.png"));
        oldLayer->addChild(Sprite::create("old-only.png"));
        frames(1);
        auto next = Scene::create();
        auto layer = Layer::create();
        next->addChild(layer);
        layer->addChild(Sprite::create("shared.png"));
        layer->addChild(Sprite::create("new-only.png"));
        auto& cache = director().textureCache();
        EXPECT_EQ(cache.size(), 3u);
        director().replaceScene(next, transition);
        frames(40);  // past the fade
        EXPECT_EQ(cache.size(), 2u) << "after a " << transition.traceName() << " switch";
        // The released image loads again when a scene needs it.
        EXPECT_EQ(Sprite::create("old-only.png")->contentSize(), (Size{20, 10}));
        next.reset();
        director().replaceScene(Scene::create());
    }
}

TEST_F(TextureCacheTest, APngIsMeasuredAtLoadAndDecodedWhenItsPixelsAreFirstNeeded) {
    makePng("wide.png", 64, 16, {0, 1, 0, 1});
    auto texture = director().textureCache().load("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (Size{64, 16}));
    EXPECT_FALSE(texture->hasPixels());
    ASSERT_NE(texture->surface(), nullptr);
    EXPECT_TRUE(texture->hasPixels());
    texture->dropPixels();  // an image from a file can decode them again
    EXPECT_FALSE(texture->hasPixels());
    ASSERT_NE(texture->surface(), nullptr);
    EXPECT_EQ(texture->surface()->w, 64);
}

TEST_F(TextureCacheTest, APngCutShortIsFoundUnreadableAtLoad) {
    makePng("cut.png", 64, 64);
    const auto file = assets_ / "cut.png";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    EXPECT_EQ(director().textureCache().load("cut.png"), nullptr);
    const auto missing = eventsOf(TraceEvent::Kind::Missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, "cut.png");
}

}  // namespace
}  // namespace engine::test
