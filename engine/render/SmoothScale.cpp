/*
 * Resamples a rectangular part of a 32-bit pixel image into a buffer the caller supplies, in one
 * of three ways. The smooth way works out filter weights for each axis, scales the rows into a
 * float buffer, then scales that buffer's columns into bytes. The other two copy one source pixel
 * per target pixel: one steps through an upright part in fixed point, the other follows an affine
 * map and writes zero where it leaves the part. Only the smooth way keeps state between calls, in
 * buffers that belong to the calling thread.
 */
#include "engine/render/SmoothScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// For each target pixel along one axis: the first source pixel it reads and their weights.
struct Taps {
    // Not clamped to the source: it can be negative, and first + count can run past the end, so
    // whoever reads through it must clamp each index.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // `width` weights per target pixel
    int width = 0;
};

// Fills `t` in place: its vectors keep their memory from one copy to the next.
void tapsFor(int sourceLength, int targetLength, Taps& t) {
    // Source pixels per target pixel. Shrinking 8 to 4 gives step 2, radius 2 and room for 5
    // weights; enlarging 2 to 4 gives step 0.5, but the radius stays at 1 so that neighbouring
    // pixels still blend.
    const double step = static_cast<double>(sourceLength) / targetLength;
    const double radius = std::max(1.0, step);
    t.width = static_cast<int>(std::ceil(radius)) * 2 + 1;
    t.first.resize(static_cast<std::size_t>(targetLength));
    t.count.resize(static_cast<std::size_t>(targetLength));
    t.weights.assign(static_cast<std::size_t>(targetLength) * static_cast<std::size_t>(t.width), 0.f);
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres sit at half positions, hence the two halves. Shrinking 4 to 2, target 0
        // has its centre at 0.5 and reads sources -1 to 2 with weights 0.25, 0.75, 0.75, 0.25,
        // which become 0.125, 0.375, 0.375, 0.125 once divided by their sum.
        const double centre = (i + 0.5) * step - 0.5;
        // The tiny offset leaves out pixels exactly one radius away, whose weight would be zero.
        const int lo = static_cast<int>(std::ceil(centre - radius + 1e-9));
        const int hi = static_cast<int>(std::floor(centre + radius - 1e-9));
        float* w = &t.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(t.width)];
        double sum = 0.0;
        int n = 0;
        for (int s = lo; s <= hi && n < t.width; ++s, ++n) {
            const double weight = 1.0 - std::fabs(s - centre) / radius;
            w[n] = static_cast<float>(std::max(weight, 0.0));
            sum += w[n];
        }
        if (n == 0 || sum <= 0.0) {  // a target pixel between two source pixels takes the nearer
            t.first[static_cast<std::size_t>(i)] =
                std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
            t.count[static_cast<std::size_t>(i)] = 1;
            w[0] = 1.f;
            continue;
        }
        // Weights that add up to 1 keep an evenly coloured area at its own colour and alpha.
        for (int k = 0; k < n; ++k) w[k] = static_cast<float>(w[k] / sum);
        t.first[static_cast<std::size_t>(i)] = lo;
        t.count[static_cast<std::size_t>(i)] = n;
    }
}

}  // namespace

void smoothScale(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height, bool mirrored) {
    // An empty part or target leaves `out` untouched, and keeps the divisions by the target length
    // away from zero.
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return;
    // Kept between copies: once a copy this large has been made, making one asks the heap for
    // nothing.
    struct Scratch {
        Taps across, down;
        std::vector<float> rows;
    };
    // One per thread, so copies made on different threads at once don't overwrite each other's
    // weights and rows.
    thread_local Scratch scratch;
    const Taps& across = scratch.across;
    const Taps& down = scratch.down;
    tapsFor(source.width, width, scratch.across);
    tapsFor(source.height, height, scratch.down);
    auto sourcePixel = [&](int x, int y) {
        // Outside the part, its edge repeats.
        x = source.x + std::clamp(x, 0, source.width - 1);
        y = source.y + std::clamp(y, 0, source.height - 1);
        return source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch + x * 4;
    };
    // Rows first, into premultiplied floats, then columns.
    std::vector<float>& rows = scratch.rows;
    // Old contents needn't be cleared, as the loop below writes every entry.
    rows.resize(static_cast<std::size_t>(source.height) * static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < source.height; ++y) {
        float* dst = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int i = 0; i < width; ++i, dst += 4) {
            const float* w = &across.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(across.width)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < across.count[static_cast<std::size_t>(i)]; ++k) {
                const std::uint8_t* p = sourcePixel(across.first[static_cast<std::size_t>(i)] + k, y);
                // Colour is summed times alpha and divided by the summed alpha at the end. Opaque
                // red and a clear pixel at half weight each give alpha 127.5 and red 255 * 127.5,
                // so the result is still full red, with alpha 128.
                const float pa = p[3] * w[k];
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
            }
            dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = a;
        }
    }
    for (int j = 0; j < height; ++j) {
        const float* w = &down.weights[static_cast<std::size_t>(j) * static_cast<std::size_t>(down.width)];
        const int first = down.first[static_cast<std::size_t>(j)], count = down.count[static_cast<std::size_t>(j)];
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(j) * outPitch;
        for (int i = 0; i < width; ++i) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < count; ++k) {
                const int sy = std::clamp(first + k, 0, source.height - 1);
                const float* p = &rows[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(i)) *
                                       4];
                r += p[0] * w[k];
                g += p[1] * w[k];
                b += p[2] * w[k];
                a += p[3] * w[k];
            }
            // Mirroring only changes the column written: with width 4, column 0 lands in column 3.
            std::uint8_t* px = row + (mirrored ? width - 1 - i : i) * 4;
            // Without this a fully transparent result would divide by zero.
            if (a <= 0.f) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            // Float rounding can land just outside 0 to 255, and the cast to a byte would wrap.
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            px[0] = byte(r / a);
            px[1] = byte(g / a);
            px[2] = byte(b / a);
            px[3] = byte(a);
        }
    }
}

void nearestScale(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height, bool mirrored) {
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return;
    // Fixed point, 16 bits of fraction, sampling at each target pixel's centre.
    const std::uint64_t stepX = (static_cast<std::uint64_t>(source.width) << 16) / static_cast<std::uint64_t>(width);
    const std::uint64_t stepY = (static_cast<std::uint64_t>(source.height) << 16) / static_cast<std::uint64_t>(height);
    std::uint64_t y = stepY / 2;
    for (int j = 0; j < height; ++j, y += stepY) {
        const int sy = source.y + std::min(static_cast<int>(y >> 16), source.height - 1);
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch) +
            source.x;
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(j) * outPitch);
        const int last = source.width - 1;
        std::uint64_t x = stepX / 2;
        if (mirrored) {
            // Fills the target from right to left while the source still runs left to right.
            for (int i = width - 1; i >= 0; --i, x += stepX) dst[i] = src[std::min(static_cast<int>(x >> 16), last)];
        } else {
            for (int i = 0; i < width; ++i, x += stepX) dst[i] = src[std::min(static_cast<int>(x >> 16), last)];
        }
    }
}

void nearestAffine(const PixelView& source, std::uint8_t* out, int outPitch, int width, int height,
                   const AffineSampling& map) {
    const auto w = static_cast<float>(source.width), h = static_cast<float>(source.height);
    for (int j = 0; j < height; ++j) {
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(j) * outPitch);
        // Worked out afresh from the row number, so the rounding error of stepping along one row
        // doesn't carry into the next.
        float u = map.u0 + map.uPerY * static_cast<float>(j);
        float v = map.v0 + map.vPerY * static_cast<float>(j);
        for (int i = 0; i < width; ++i, u += map.uPerX, v += map.vPerX) {
            // Has to come before the casts, which round towards zero: -0.5 would otherwise count
            // as pixel 0 and smear the part's edge outwards.
            if (u < 0.f || v < 0.f || u >= w || v >= h) {
                dst[i] = 0;
                continue;
            }
            const int sx = source.x + static_cast<int>(u), sy = source.y + static_cast<int>(v);
            dst[i] = reinterpret_cast<const std::uint32_t*>(source.pixels +
                                                            static_cast<std::ptrdiff_t>(sy) * source.pitch)[sx];
        }
    }
}

}  // namespace engine
