#pragma once
// Scales RGBA pixels. Smoothly, for copies kept a while: a tent filter as wide as one source pixel when enlarging (the
// bilinear look) and as wide as one target pixel when shrinking, so every source pixel counts.
// Colours are weighted by their alpha, so transparent pixels leave no dark fringe.
#include <cstdint>

namespace engine {

struct PixelView {
    const std::uint8_t* pixels = nullptr;     // RGBA, 4 bytes a pixel
    int pitch = 0;                            // bytes a row
    int x = 0, y = 0, width = 0, height = 0;  // the part to scale, in pixels
};

/// Writes `source` scaled to width x height into `out` (RGBA, `outPitch` bytes a row), mirrored
/// left to right when asked.
void smoothScale(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height, bool mirrored);

/// The same with the nearest source pixel: quick enough for every frame, allocates nothing.
void nearestScale(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height, bool mirrored);

/// Where each target pixel's centre falls in the source (in its pixels, from the part's corner):
/// at (u0, v0) for the first, moving by the steps along a row and down a column.
struct AffineSampling {
    float u0 = 0.f, v0 = 0.f;
    float uPerX = 0.f, vPerX = 0.f;
    float uPerY = 0.f, vPerY = 0.f;
};

/// Writes the source under any affine map (a rotated quad) with the nearest pixel into `out`;
/// target pixels whose centre falls outside the part are left fully transparent.
void nearestAffine(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height,
                   const AffineSampling& map);

}  // namespace engine
