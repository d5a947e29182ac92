#pragma once
// The software renderer's own blending, straight into the frame's pixels: SDL's blitter blends
// a tinted or faded image one pixel at a time through its generic path (a water jet's drops
// cost 15 µs each), and blends every pixel of a large translucent image even where it is fully
// opaque or fully clear. Here colours are multiplied as premultiplied integers in loops a
// compiler vectorises, opaque runs are copied and clear runs skipped. Nothing is allocated.
#include <cstdint>

#include "engine/render/SmoothScale.h"

namespace engine {

/// The frame's pixels: 4 bytes a pixel, red first (RGBA) or, in a window's surface, blue first.
struct FrameView {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int width = 0, height = 0;
    bool blueFirst = false;
};

/// A rectangle of pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
/// A clip that leaves the whole frame.
inline constexpr PixelRect kWholeFrame{0, 0, 1 << 30, 1 << 30};

enum class Blending {
    blend,  // over what is there, by the source's alpha
    add,    // added by the source's alpha, what is there keeps its alpha
    none,   // replaces what is there
};

/// How a quad is drawn: its colour multiplies the image's, alpha included, then it is blended.
struct BlendStyle {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    Blending blending = Blending::blend;
};

/// Draws `source` onto `target` of the frame, scaled with the nearest pixel when the sizes
/// differ (sampled as nearestScale samples) and mirrored left to right when asked; only the
/// part inside `clip` (and the frame) is touched.
void blendOnto(const FrameView& frame, const PixelRect& clip, const PixelView& source, const PixelRect& target,
               bool mirrored, const BlendStyle& style);

/// Which loops blendOnto runs: the widest the processor has (as the game does) or, so that a
/// test can hold each against SDL, narrower ones.
enum class BlendLoops { widest, sse2, onePixel };
void useBlendLoops(BlendLoops loops);

}  // namespace engine
