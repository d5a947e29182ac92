// Our own blender on the software renderer against SDL's blitter: every blending, tinted and
// faded or not, onto a frame red first, blue first or without alpha (a window's), gives SDL's
// colours to the last bit, with the loops of every width; scaled and mirrored parts are sampled
// as nearestScale samples; nothing outside the clip moves. Blended on several threads, band by
// band, a list of quads gives the frame one thread gives it, to the bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "engine/render/BandedBlends.h"
#include "engine/render/SmoothScale.h"
#include "engine/render/SoftwareBlend.h"

namespace engine::test {
namespace {

// A surface of random pixels; a third of them fully clear and a third fully opaque, as in art.
SDL_Surface* noise(int w, int h, Uint32 format, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 2);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const int k = kind(random);
            const auto alpha = static_cast<Uint8>(k == 0 ? 0 : k == 1 ? 255 : byte(random));
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random)),
                                 static_cast<Uint8>(byte(random)), alpha);
        }
    }
    return s;
}

FrameView viewOf(SDL_Surface* frame) {
    return FrameView{static_cast<std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h,
                     frame->format->format != SDL_PIXELFORMAT_RGBA32};
}

PixelView viewOf(SDL_Surface* image, int x, int y, int w, int h) {
    return PixelView{static_cast<const std::uint8_t*>(image->pixels), image->pitch, x, y, w, h};
}

// The largest difference of any channel between two surfaces of one format (a window's has
// no alpha: what its fourth byte holds is never seen).
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint8 p[4], q[4];
            SDL_GetRGBA(static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x], a->format, &p[0], &p[1], &p[2],
                        &p[3]);
            SDL_GetRGBA(static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x], b->format, &q[0], &q[1], &q[2],
                        &q[3]);
            for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(p[i] - q[i]));
        }
    }
    return worst;
}

SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

// Every width of the blender's loops, checked one after another; the widest again at the end.
class SoftwareBlend : public ::testing::TestWithParam<BlendLoops> {
protected:
    void SetUp() override { useBlendLoops(GetParam()); }
    void TearDown() override { useBlendLoops(BlendLoops::widest); }
};

struct StyleCase {
    const char* name;
    SDL_BlendMode sdl;
    Blending ours;
    Uint8 r, g, b, a;
};

TEST_P(SoftwareBlend, GivesSdlsColoursForEveryBlendingTintAndFrameOrder) {
    const StyleCase cases[] = {
        {"plain", SDL_BLENDMODE_BLEND, Blending::blend, 255, 255, 255, 255},
        {"faded", SDL_BLENDMODE_BLEND, Blending::blend, 255, 255, 255, 97},
        {"tinted and faded (a drop)", SDL_BLENDMODE_BLEND, Blending::blend, 140, 217, 255, 200},
        {"tinted, opaque", SDL_BLENDMODE_BLEND, Blending::blend, 30, 160, 90, 255},
        {"added", SDL_BLENDMODE_ADD, Blending::add, 255, 255, 255, 255},
        {"added, tinted and faded", SDL_BLENDMODE_ADD, Blending::add, 250, 120, 20, 150},
        {"copied", SDL_BLENDMODE_NONE, Blending::none, 255, 255, 255, 255},
        {"copied, tinted", SDL_BLENDMODE_NONE, Blending::none, 200, 100, 50, 255},
    };
    // Runs of 37 and 5 px: eights, fours, the pixels left over and a run shorter than eight.
    for (const int width : {37, 5}) {
        for (const Uint32 frameFormat : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + SDL_GetPixelFormatName(frameFormat) + ", " +
                             std::to_string(width) + " px");
                SDL_Surface* image = noise(width, 23, SDL_PIXELFORMAT_RGBA32, 1);
                SDL_Surface* sdls = noise(48, 30, frameFormat, 2);
                SDL_Surface* ours = copyOf(sdls);
                SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
                SDL_SetTextureBlendMode(texture, c.sdl);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                const SDL_Rect at{5, 4, width, 23};
                SDL_RenderCopy(renderer, texture, nullptr, &at);
                SDL_RenderFlush(renderer);

                blendOnto(viewOf(ours), kWholeFrame, viewOf(image, 0, 0, width, 23), PixelRect{5, 4, width, 23}, false,
                          BlendStyle{c.r, c.g, c.b, c.a, c.ours});
                EXPECT_EQ(largestDifference(sdls, ours), 0);

                SDL_DestroyTexture(texture);
                SDL_DestroyRenderer(renderer);
                for (SDL_Surface* s : {image, sdls, ours}) SDL_FreeSurface(s);
            }
        }
    }
}

// A part drawn at another size or mirrored looks as the same part scaled by nearestScale and
// drawn at its own size, tinted and faded or copied; nothing outside the clip and frame moves.
TEST_P(SoftwareBlend, ScaledAndMirroredPartsAreSampledAsTheNearestScaleAndCutToTheClip) {
    struct Case {
        const char* name;
        PixelRect target, clip;
        bool mirrored;
        BlendStyle style;
    };
    const BlendStyle copied{255, 255, 255, 255, Blending::none}, drop{140, 217, 255, 200, Blending::blend};
    const Case cases[] = {
        {"enlarged", {3, 2, 29, 41}, kWholeFrame, false, copied},
        {"enlarged, a drop", {3, 2, 29, 41}, kWholeFrame, false, drop},
        {"shrunk and mirrored", {10, 7, 9, 5}, kWholeFrame, true, copied},
        {"shrunk and mirrored, a drop", {10, 7, 9, 5}, kWholeFrame, true, drop},
        {"over the frame's edges", {-6, -3, 60, 30}, kWholeFrame, false, drop},
        {"clipped", {0, 0, 40, 40}, {7, 9, 11, 5}, true, copied},
        {"clipped to nothing", {0, 0, 40, 40}, {-2, -2, 1, 1}, false, drop},
    };
    SDL_Surface* image = noise(30, 20, SDL_PIXELFORMAT_RGBA32, 3);
    const PixelView part = viewOf(image, 4, 3, 17, 13);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* frame = noise(45, 35, SDL_PIXELFORMAT_RGBA32, 4);
        SDL_Surface* expected = copyOf(frame);
        blendOnto(viewOf(frame), c.clip, part, c.target, c.mirrored, c.style);

        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(c.target.width) *
                                          static_cast<std::size_t>(c.target.height));
        nearestScale(part, reinterpret_cast<std::uint8_t*>(scaled.data()), c.target.width * 4, c.target.width,
                     c.target.height, c.mirrored);
        blendOnto(viewOf(expected), c.clip,
                  PixelView{reinterpret_cast<const std::uint8_t*>(scaled.data()), c.target.width * 4, 0, 0,
                            c.target.width, c.target.height},
                  c.target, false, c.style);
        EXPECT_EQ(largestDifference(frame, expected), 0);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(frame);
    }
    SDL_FreeSurface(image);
}

// Clipping on its own, against the frame as it was: only the pixels inside the clip and the
// target change.
TEST_P(SoftwareBlend, TouchesNothingOutsideTheClip) {
    SDL_Surface* image = noise(30, 20, SDL_PIXELFORMAT_RGBA32, 5);
    SDL_Surface* frame = noise(45, 35, SDL_PIXELFORMAT_RGBA32, 6);
    SDL_Surface* before = copyOf(frame);
    const PixelRect target{4, 6, 30, 20}, clip{9, 2, 13, 9};
    blendOnto(viewOf(frame), clip, viewOf(image, 0, 0, 30, 20), target, false,
              BlendStyle{255, 255, 255, 255, Blending::none});
    int changedOutside = 0, wrongInside = 0;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            const Uint32 now = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
            const bool inside = x >= 9 && x < 22 && y >= 6 && y < 11;
            if (inside)
                wrongInside += now != static_cast<const Uint32*>(image->pixels)[(y - 6) * image->pitch / 4 + x - 4];
            else changedOutside += now != static_cast<const Uint32*>(before->pixels)[y * before->pitch / 4 + x];
        }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(wrongInside, 0);
    for (SDL_Surface* s : {image, frame, before}) SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(EveryLoopWidth, SoftwareBlend,
                         ::testing::Values(BlendLoops::widest, BlendLoops::sse2, BlendLoops::onePixel),
                         [](const auto& info) {
                             return std::string(info.param == BlendLoops::widest ? "Widest"
                                                : info.param == BlendLoops::sse2 ? "FourAtATime"
                                                                                 : "OneByOne");
                         });

// --- several threads, band by band ---------------------------------------------------------

struct Draw {
    PixelRect clip;
    PixelView source;
    PixelRect target;
    bool mirrored;
};

// `count` quads of random parts of `image` at random places and sizes (the same, larger or
// smaller), a third mirrored and a third clipped, some reaching over the frame's edges.
std::vector<Draw> randomDraws(SDL_Surface* image, int frameWidth, int frameHeight, int count, unsigned seed) {
    std::mt19937 random(seed);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i) {
        const int sx = between(0, image->w - 2), sy = between(0, image->h - 2);
        const PixelView part{static_cast<const std::uint8_t*>(image->pixels),
                             image->pitch,
                             sx,
                             sy,
                             between(1, image->w - sx),
                             between(1, image->h - sy)};
        const bool sameSize = between(0, 2) == 0;
        const int w = sameSize ? part.width : between(1, 2 * frameWidth / 3);
        const int h = sameSize ? part.height : between(1, frameHeight / 2);
        const PixelRect target{between(-w / 2, frameWidth - w / 2), between(-h / 2, frameHeight - h / 2), w, h};
        const PixelRect clip = between(0, 2) == 0 ? PixelRect{between(0, frameWidth / 2), between(0, frameHeight / 2),
                                                              between(0, frameWidth), between(0, frameHeight)}
                                                  : kWholeFrame;
        draws.push_back({clip, part, target, between(0, 2) == 0});
    }
    return draws;
}

// The frame `blends` leaves after a clear and `draws` in `style`, over the frame `start`.
std::vector<std::uint8_t> drawn(BandedBlends& blends, SDL_Surface* start, bool clearFirst,
                                const std::vector<Draw>& draws, const BlendStyle& style) {
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(start, start->format->format, 0);
    if (clearFirst) blends.fill(viewOf(frame), SDL_MapRGBA(frame->format, 20, 40, 60, 255));
    for (const auto& d : draws) blends.blend(viewOf(frame), d.clip, d.source, d.target, d.mirrored, style);
    blends.finish();
    const auto* bytes = static_cast<const std::uint8_t*>(frame->pixels);
    std::vector<std::uint8_t> pixels(bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h);
    SDL_FreeSurface(frame);
    return pixels;
}

// Every blending, tint and fade, onto every frame order, with quads scaled, mirrored, clipped,
// over the frame's edges, crossing the bands and overlapping one another, after a clear or not,
// and more of them than are held at once.
TEST(BandedBlends, SeveralThreadsGiveTheFrameOneThreadGives) {
    const struct {
        const char* name;
        BlendStyle style;
    } styles[] = {
        {"plain", {255, 255, 255, 255, Blending::blend}},
        {"faded", {255, 255, 255, 97, Blending::blend}},
        {"tinted and faded (a drop)", {140, 217, 255, 200, Blending::blend}},
        {"tinted, opaque", {30, 160, 90, 255, Blending::blend}},
        {"added", {255, 255, 255, 255, Blending::add}},
        {"added, tinted and faded", {250, 120, 20, 150, Blending::add}},
        {"copied", {255, 255, 255, 255, Blending::none}},
        {"copied, tinted", {200, 100, 50, 255, Blending::none}},
    };
    const struct {
        const char* name;
        int quads;
        bool clearFirst;
    } lists[] = {
        {"a few quads", 40, false},
        {"after the clear", 40, true},
        {"more than are held at once", BandedBlends::kMostHeld + 300, true},
    };
    SDL_Surface* image = noise(37, 29, SDL_PIXELFORMAT_RGBA32, 1);
    BandedBlends oneThread(1), fourThreads(4, 0);  // four share out every list, however small
    ASSERT_EQ(fourThreads.threads(), 4);
    for (const Uint32 frameFormat : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888}) {
        // 97 rows: sixteen bands of six or seven, which most quads cross.
        SDL_Surface* start = noise(61, 97, frameFormat, 2);
        for (const auto& list : lists) {
            const auto draws = randomDraws(image, start->w, start->h, list.quads, 3);
            for (const auto& s : styles) {
                SCOPED_TRACE(std::string(s.name) + ", " + list.name + ", " + SDL_GetPixelFormatName(frameFormat));
                const auto expected = drawn(oneThread, start, list.clearFirst, draws, s.style);
                EXPECT_TRUE(drawn(fourThreads, start, list.clearFirst, draws, s.style) == expected);
            }
        }
        SDL_FreeSurface(start);
    }
    SDL_FreeSurface(image);
}

// Once drop() returns the frame stays as it is, however many of the quads were drawn; a list
// held after it is drawn whole.
TEST(BandedBlends, NothingIsDrawnAfterADropAndTheNextListIsDrawnWhole) {
    SDL_Surface* image = noise(37, 29, SDL_PIXELFORMAT_RGBA32, 6);
    SDL_Surface* frame = noise(61, 97, SDL_PIXELFORMAT_RGBA32, 7);
    const auto draws = randomDraws(image, frame->w, frame->h, 3000, 8);
    const BlendStyle drop{140, 217, 255, 200, Blending::blend};
    BandedBlends blends(4, 0);
    auto holdAll = [&] {
        for (const auto& d : draws) blends.blend(viewOf(frame), d.clip, d.source, d.target, d.mirrored, drop);
    };
    holdAll();
    blends.finish();  // the others are woken from now on as a list begins
    const auto bytes = static_cast<std::size_t>(frame->pitch) * static_cast<std::size_t>(frame->h);
    for (int round = 0; round < 5; ++round) {
        holdAll();
        blends.drop();
        EXPECT_FALSE(blends.holdsAny());
        const std::vector<std::uint8_t> dropped(static_cast<const std::uint8_t*>(frame->pixels),
                                                static_cast<const std::uint8_t*>(frame->pixels) + bytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        blends.finish();
        EXPECT_EQ(std::memcmp(frame->pixels, dropped.data(), bytes), 0) << "drawn after the drop, round " << round;
    }
    SDL_Surface* start = SDL_ConvertSurfaceFormat(frame, frame->format->format, 0);
    BandedBlends oneThread(1);
    EXPECT_TRUE(drawn(blends, start, true, draws, drop) == drawn(oneThread, start, true, draws, drop));
    for (SDL_Surface* s : {image, frame, start}) SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine::test
