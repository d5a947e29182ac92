// Sprites and menu items: sizes from images, texture rectangles, image swaps through the cache,
// missing and unreadable files, and sprites from the writable folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine::test {
namespace {

class SpriteTest : public EngineFixture {
protected:
    std::vector<std::string> missing() const {
        std::vector<std::string> out;
        for (const auto& e : eventsOf(TraceEvent::Kind::Missing)) out.push_back(e.file);
        return out;
    }
};

TEST_F(SpriteTest, TheTextureRectangleSetsTheSizeAndSurvivesImageSwaps) {
    makePng("wide.png", 64, 32);
    makePng("big.png", 128, 128);
    auto s = Sprite::create("wide.png");
    EXPECT_EQ(s->contentSize(), (Size{64, 32}));
    EXPECT_EQ(s->textureRect(), (Rect{0, 0, 64, 32}));
    EXPECT_EQ(s->anchorPoint(), (Vec2{0.5f, 0.5f}));

    s->setTextureRect({8, 4, 16, 20});
    EXPECT_EQ(s->contentSize(), (Size{16, 20}));
    s->setPosition(50, 60);
    s->setScale(2.f, 3.f);
    s->setVisible(false);
    s->setImage("big.png");
    EXPECT_EQ(s->imageName(), "big.png");
    EXPECT_EQ(s->texture()->size(), (Size{128, 128}));
    EXPECT_EQ(s->textureRect(), (Rect{8, 4, 16, 20}));
    EXPECT_EQ(s->contentSize(), (Size{16, 20}));
    EXPECT_EQ(s->position(), (Vec2{50, 60}));
    EXPECT_EQ(s->scaleY(), 3.f);
    EXPECT_FALSE(s->isVisible());

    // The cache hands out one texture per image; the renderer gets the rectangle.
    EXPECT_EQ(Sprite::create("big.png")->texture().get(), s->texture().get());
    s->setVisible(true);
    Layer* layer = runScene();
    layer->addChild(s);
    RecordingRenderer r;
    director().draw(r);
    ASSERT_EQ(r.draws.size(), 1u);
    EXPECT_EQ(r.draws[0].source, (Rect{8, 4, 16, 20}));
    EXPECT_EQ(r.draws[0].quad, (Size{16, 20}));

    // A swap without an explicit rectangle also keeps the first image's size.
    auto plain = Sprite::create("wide.png");
    plain->setImage("big.png");
    EXPECT_EQ(plain->contentSize(), (Size{64, 32}));
}

TEST_F(SpriteTest, MissingOrUnreadableImagesGiveEmptySpritesReportedOnce) {
    writeAsset("broken.png", "not a picture");
    auto a = Sprite::create("nothing.png");
    auto b = Sprite::create("nothing.png");
    auto c = Sprite::create("broken.png");
    auto d = Sprite::create("../outside.png");
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_EQ(c->contentSize(), (Size{0, 0}));
    EXPECT_EQ(a->imageName(), "nothing.png");
    EXPECT_EQ(missing(), (std::vector<std::string>{"nothing.png", "broken.png", "../outside.png"}));

    // An empty sprite that later gets an image takes the image's size.
    makePng("late.png", 10, 12);
    a->setImage("late.png");
    EXPECT_EQ(a->contentSize(), (Size{10, 12}));
    auto e = Sprite::createEmpty();
    EXPECT_EQ(e->contentSize(), (Size{0, 0}));
    e->setImage("late.png");
    EXPECT_EQ(e->contentSize(), (Size{10, 12}));
}

TEST_F(SpriteTest, SpritesFromTheWritableFolderReportFailureToTheCaller) {
    EXPECT_EQ(Sprite::createFromWritableFile("picture.png"), nullptr);
    std::ofstream(data_ / "junk.png") << "junk";
    EXPECT_EQ(Sprite::createFromWritableFile("junk.png"), nullptr);
    EXPECT_TRUE(missing().empty());  // the caller handles it

    // Downloaded bytes saved as PNG come back as a sprite.
    writePng(root_ / "download.png", 20, 10, {0, 1, 0, 1});
    std::ifstream in(root_ / "download.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(saveImageBytesAsPng(director().assets(), bytes, "picture.png"));
    EXPECT_FALSE(saveImageBytesAsPng(director().assets(), {1, 2, 3}, "bad.png"));
    auto s = Sprite::createFromWritableFile("picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), (Size{20, 10}));
    EXPECT_EQ(s->imageName(), "picture.png");
    EXPECT_NE(director().textureCache().addImageBytes("feed-icon", bytes), nullptr);
    EXPECT_EQ(director().textureCache().addImageBytes("feed-icon-bad", {0, 0}), nullptr);
}

TEST_F(SpriteTest, DownloadedBytesAreDecodedOnlyAsPngOrJpeg) {
    // A bare header that one of the library's other decoders takes for a picture of 0 × 0, or
    // of a size no memory holds (found by the fuzzer), and a picture in a format we never get.
    const std::string bare = "gimp xcf \x89PNG\r\n\x1a\n\x89";
    const std::string huge = "gimp xcf \x81PNG\r\n\x1agimp xcf \x81PNG\r\n\x1a\x89";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> bmp(4096);
    SDL_RWops* out = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
    ASSERT_EQ(SDL_SaveBMP_RW(surface, out, 0), 0);
    bmp.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
    ASSERT_NE(read, nullptr) << "the library reads BMP";
    SDL_FreeSurface(read);
    auto& cache = director().textureCache();
    EXPECT_EQ(cache.addImageBytes("bare", std::vector<std::uint8_t>(bare.begin(), bare.end())), nullptr);
    EXPECT_EQ(cache.addImageBytes("huge", std::vector<std::uint8_t>(huge.begin(), huge.end())), nullptr);
    EXPECT_EQ(cache.addImageBytes("bmp", bmp), nullptr);
}

TEST_F(SpriteTest, MenuItemsSizeToTheirNormalImageAndSwapBothImages) {
    makePng("btn.png", 40, 20);
    makePng("btn-on.png", 44, 24);
    makePng("next.png", 60, 30);
    auto item = MenuItem::create("btn.png", "btn-on.png", nullptr);
    EXPECT_EQ(item->contentSize(), (Size{40, 20}));
    EXPECT_EQ(item->anchorPoint(), (Vec2{0.5f, 0.5f}));
    Layer* layer = runScene();
    layer->addChild(item);
    RecordingRenderer r;
    item->setSelected(true);
    director().draw(r);
    ASSERT_EQ(r.keys(), std::vector<std::string>{"btn-on.png"});
    item->setNormalImage("next.png");
    item->setSelectedImage("next.png");
    item->setSelected(false);
    EXPECT_EQ(item->contentSize(), (Size{60, 30}));
    EXPECT_EQ(item->imageName(), "next.png");
    director().draw(r);
    EXPECT_EQ(r.keys(), std::vector<std::string>{"next.png"});
}

}  // namespace
}  // namespace engine::test
