// The SDL renderer, offscreen: full transforms, texture rectangles the right way up and clamped
// at the image's edge, opacity, tint, additive blending, the fade's black, and screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

struct Rgb {
    int r, g, b;
};

class RendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        layer = runScene();
        renderer = SdlRenderer::offscreen({720, 1280});
        ASSERT_NE(renderer, nullptr);
    }
    /// An image with its top half one colour and its bottom half another.
    void twoTone(const std::string& name, int w, int h, Uint32 top, Uint32 bottom) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect upper{0, 0, w, h / 2}, lower{0, h / 2, w, h - h / 2};
        SDL_FillRect(s, &upper, top);
        SDL_FillRect(s, &lower, bottom);
        IMG_SavePNG(s, (assets_ / name).c_str());
        SDL_FreeSurface(s);
    }
    static Uint32 rgba(SDL_PixelFormat* f, int r, int g, int b) { return SDL_MapRGBA(f, r, g, b, 255); }
    void TearDown() override {
        if (shot_) SDL_FreeSurface(shot_);
        EngineFixture::TearDown();
    }
    /// The colour at a window point (origin lower left) of a fresh frame.
    Rgb at(float x, float y) {
        drawFrame();
        return pixel(x, y);
    }
    /// Draws a frame and keeps its screenshot for pixel().
    void drawFrame() {
        director().draw(*renderer);
        const auto file = root_ / "shot.png";
        EXPECT_TRUE(renderer->saveScreenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (shot_) SDL_FreeSurface(shot_);
        shot_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    /// The colour at a window point of the last frame drawn.
    Rgb pixel(float x, float y) const {
        const int px = static_cast<int>(x), py = shot_->h - 1 - static_cast<int>(y);
        const auto* p = static_cast<Uint8*>(shot_->pixels) + py * shot_->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    SDL_Surface* shot_ = nullptr;
    RefPtr<Sprite> sprite(const std::string& image, Vec2 at) {
        auto s = Sprite::create(image);
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }
    Layer* layer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

#define EXPECT_RGB(c, R, G, B)    \
    do {                          \
        const Rgb got = (c);      \
        EXPECT_NEAR(got.r, R, 3); \
        EXPECT_NEAR(got.g, G, 3); \
        EXPECT_NEAR(got.b, B, 3); \
    } while (0)

TEST_F(RendererTest, SpritesDrawWithTheirFullTransformTheRightWayUp) {
    SDL_PixelFormat* f = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    twoTone("flag.png", 100, 50, rgba(f, 255, 0, 0), rgba(f, 0, 0, 255));
    auto s = sprite("flag.png", {200, 300});  // box 150..250 x 275..325
    EXPECT_RGB(at(200, 315), 255, 0, 0);      // the image's top is up
    EXPECT_RGB(at(200, 285), 0, 0, 255);
    EXPECT_RGB(at(260, 300), 0, 0, 0);

    s->setRotation(90.f);  // clockwise: the top now faces right; box 175..225 x 250..350
    EXPECT_RGB(at(215, 340), 255, 0, 0);
    EXPECT_RGB(at(185, 340), 0, 0, 255);
    EXPECT_RGB(at(240, 300), 0, 0, 0);

    s->setRotation(0.f);
    s->setScale(2.f, -1.f);  // upside down and twice as wide
    EXPECT_RGB(at(110, 285), 255, 0, 0);
    EXPECT_RGB(at(110, 315), 0, 0, 255);

    // Inside a scaled, moved parent.
    s->removeFromParent();
    auto parent = Node::create();
    parent->setPosition(400, 400);
    parent->setScale(0.5f);
    layer->addChild(parent);
    parent->addChild(s);
    s->setScale(1.f);
    s->setPosition(0, 0);  // the parent's origin: box 375..425 x 387.5..412.5
    EXPECT_RGB(at(400, 408), 255, 0, 0);
    EXPECT_RGB(at(400, 392), 0, 0, 255);
    EXPECT_RGB(at(430, 400), 0, 0, 0);
    SDL_FreeFormat(f);
}

TEST_F(RendererTest, TextureRectanglesPickTheirPartAndClampOutsideTheImage) {
    SDL_PixelFormat* f = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    twoTone("flag.png", 100, 50, rgba(f, 255, 0, 0), rgba(f, 0, 0, 255));
    SDL_FreeFormat(f);
    auto s = sprite("flag.png", {200, 300});
    s->setTextureRect({0, 0, 100, 25});  // the top half only: red, 100 x 25
    EXPECT_RGB(at(200, 295), 255, 0, 0);
    EXPECT_RGB(at(200, 305), 255, 0, 0);
    s->setTextureRect({0, 25, 100, 75});  // runs 50 px past the bottom: the bottom row repeats
    EXPECT_EQ(s->contentSize(), (Size{100, 75}));
    EXPECT_RGB(at(200, 330), 0, 0, 255);
    EXPECT_RGB(at(200, 266), 0, 0, 255);  // well outside the image
}

TEST_F(RendererTest, OpacityTintAndAdditiveBlending) {
    makePng("white.png", 40, 40, {1, 1, 1, 1});
    makePng("blue.png", 40, 40, {0, 0, 1, 1});
    auto s = sprite("white.png", {100, 100});
    s->setColor({0, 1, 0, 1});
    EXPECT_RGB(at(100, 100), 0, 255, 0);
    s->setOpacity(128);
    EXPECT_RGB(at(100, 100), 0, 128, 0);
    s->setOpacity(0);
    EXPECT_RGB(at(100, 100), 0, 0, 0);

    sprite("blue.png", {300, 100});
    auto red = sprite("white.png", {300, 100});
    red->setColor({1, 0, 0, 1});
    EXPECT_RGB(at(300, 100), 255, 0, 0);
    red->setAdditiveBlending(true);
    EXPECT_RGB(at(300, 100), 255, 0, 255);
}

TEST_F(RendererTest, TheFadeIsBlackAtItsMiddleAndScreenshotsAreOpaquePngs) {
    makePng("white.png", 720, 1280, {1, 1, 1, 1});
    sprite("white.png", {360, 640});
    EXPECT_RGB(at(10, 10), 255, 255, 255);
    auto next = Scene::create();
    director().replaceScene(next, Transition::fade(1.0f));
    frames(15);
    EXPECT_RGB(at(10, 10), 128, 128, 128);  // halfway to black
    frames(15);
    EXPECT_RGB(at(10, 10), 0, 0, 0);

    const auto file = root_ / "screen.png";
    ASSERT_TRUE(renderer->saveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    SDL_FreeSurface(shot);
    EXPECT_FALSE(renderer->saveScreenshot(root_ / "no-such-folder" / "x.png"));
}

// On the software renderer quads are blended by threads of its own once the frame's list is
// held, while SDL draws skewed quads itself: each still lands over what was drawn before it.
TEST_F(RendererTest, SkewedQuadsLieBetweenTheQuadsDrawnBeforeAndAfterThem) {
    makePng("red.png", 200, 200, {1, 0, 0, 1});
    makePng("blue.png", 40, 40, {0, 0, 1, 1});
    makePng("green.png", 40, 40, {0, 1, 0, 1});
    sprite("red.png", {300, 300});  // box 200..400 x 200..400
    // A square turned by 45 degrees in a parent twice as wide: a rhombus 113 x 57 px around
    // (300, 300), drawn by SDL's triangles.
    auto wide = Node::create();
    wide->setPosition(300, 300);
    wide->setScale(2.f, 1.f);
    layer->addChild(wide);
    auto skewed = Sprite::create("blue.png");
    skewed->setRotation(45.f);
    wide->addChild(skewed);
    sprite("green.png", {330, 300});  // box 310..350 x 280..320
    drawFrame();
    EXPECT_RGB(pixel(220, 220), 255, 0, 0);
    EXPECT_RGB(pixel(250, 300), 0, 0, 255);
    EXPECT_RGB(pixel(300, 300), 0, 0, 255);
    EXPECT_RGB(pixel(320, 300), 0, 255, 0);
}

// The software renderer draws a size that holds from a smooth copy made for it, and sizes that
// keep changing from a copy made for the quad: every frame shows the same picture in the same place.
TEST_F(RendererTest, ScaledAndMirroredSpritesLookTheSameEveryFrame) {
    SDL_PixelFormat* f = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 50, 50}, right{50, 0, 50, 50};
    SDL_FillRect(img, &left, rgba(f, 255, 0, 0));
    SDL_FillRect(img, &right, rgba(f, 0, 0, 255));
    IMG_SavePNG(img, (assets_ / "sides.png").c_str());
    SDL_FreeSurface(img);
    SDL_FreeFormat(f);
    auto still = sprite("sides.png", {200, 300});  // 1.5 x 2: box 125..275 x 250..350
    still->setScale(1.5f, 2.f);
    auto mirrored = sprite("sides.png", {500, 300});  // box 425..575 x 250..350, blue on the left
    mirrored->setScale(-1.5f, 2.f);
    auto growing = sprite("sides.png", {300, 800});
    for (int frame = 0; frame < 12; ++frame) {
        growing->setScale(1.f + 0.05f * static_cast<float>(frame));  // a new size every frame
        const float half = 50.f * growing->scale();
        struct Probe {
            float x, y;
            Rgb colour;
        };
        const Probe probes[] = {{130, 340, {255, 0, 0}},
                                {270, 260, {0, 0, 255}},
                                {120, 300, {0, 0, 0}},
                                {280, 300, {0, 0, 0}},
                                {430, 340, {0, 0, 255}},
                                {570, 260, {255, 0, 0}},
                                {300 - half + 3, 800, {255, 0, 0}},
                                {300 + half - 3, 800, {0, 0, 255}},
                                {300 + half + 3, 800, {0, 0, 0}}};
        drawFrame();
        for (const auto& p : probes) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " at " << p.x << "," << p.y);
            EXPECT_RGB(pixel(p.x, p.y), p.colour.r, p.colour.g, p.colour.b);
        }
    }
}

}  // namespace
}  // namespace engine::test
