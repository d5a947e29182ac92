#include "engine/render/SoftwareBlend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// x / 255, rounded down (as SDL's blitter divides); exact for every x up to 255 * 256.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Pixels sampled at a time from a scaled or mirrored row.
constexpr int kChunk = 256;

BlendLoops chosenLoops = BlendLoops::widest;
#if defined(__SSE2__)
bool sse2Chosen() { return chosenLoops != BlendLoops::onePixel; }
#endif

// The arithmetic is SDL's own, so that a frame looks as SDL's blitter drew it: a tinted or
// faded quad (SDL's generic blitter) has its colour and alpha multiplied by the style's, then
// is blended dividing by 255 and rounding down; a plain one (SDL's blitter for images as they
// are) is blended by shifts, one way onto a frame red first and another onto one blue first.

// n source pixels (RGBA) onto n frame pixels, tinted and faded, one at a time.
template <bool kBlueFirst, Blending kBlending>
void styledPixels(std::uint8_t* dst, const std::uint8_t* src, int n, const BlendStyle& style) {
    constexpr int kChannel[3] = {kBlueFirst ? 2 : 0, 1, kBlueFirst ? 0 : 2};
    const std::uint32_t tint[3] = {style.r, style.g, style.b};
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = src + 4 * i;
        std::uint8_t* q = dst + 4 * i;
        const std::uint32_t a = div255(p[3] * std::uint32_t{style.a});
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t colour = div255(p[c] * tint[c]);
            std::uint8_t& out = q[kChannel[c]];
            if constexpr (kBlending == Blending::blend) {
                out = static_cast<std::uint8_t>(div255(colour * a) + div255(out * (255 - a)));
            } else if constexpr (kBlending == Blending::add) {
                out = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, out + div255(colour * a)));
            } else {
                out = static_cast<std::uint8_t>(colour);
            }
        }
        if constexpr (kBlending == Blending::blend) q[3] = static_cast<std::uint8_t>(a + div255(q[3] * (255 - a)));
        if constexpr (kBlending == Blending::none) q[3] = static_cast<std::uint8_t>(a);
    }
}

// n source pixels (RGBA) onto n frame pixels, blended as they are, one at a time.
template <bool kBlueFirst>
void plainPixels(std::uint8_t* dst, const std::uint8_t* src, int n) {
    constexpr int kChannel[3] = {kBlueFirst ? 2 : 0, 1, kBlueFirst ? 0 : 2};
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = src + 4 * i;
        std::uint8_t* q = dst + 4 * i;
        const int a = p[3];
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            std::uint8_t& out = q[kChannel[c]];
            if (a == 255) out = p[c];
            else if constexpr (kBlueFirst) out = static_cast<std::uint8_t>(out + (((p[c] - out) * a) >> 8));
            else out = static_cast<std::uint8_t>(((p[c] * a) >> 8) + ((out * (255 - a)) >> 8));
        }
        if (a == 255) q[3] = 255;
        else if constexpr (kBlueFirst) q[3] = static_cast<std::uint8_t>(a + ((q[3] * (255 - a)) >> 8));
        else q[3] = static_cast<std::uint8_t>(((a * 255) >> 8) + ((q[3] * (255 - a)) >> 8));
    }
}

#if defined(__SSE2__)
// x / 255, rounded down, in each 16-bit lane: x * 0x8081 / 2^23 is exact for any 16 bits, and
// two instructions where shifts and adds take four.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha (lane 3 of four) in all four of its lanes.
inline __m128i spreadAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// All ones in the alpha lanes, nothing in the colours'.
inline __m128i alphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
// 255 in the alpha lanes: or-ed into a spread alpha, it multiplies the colours by alpha and
// alpha itself by 255.
inline __m128i withAlphaBy255(__m128i alpha) { return _mm_or_si128(alpha, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0)); }

// Two pixels widened to 16 bits a channel, tinted and faded: styledPixels lane by lane.
template <Blending kBlending>
inline __m128i styledPair(__m128i s, __m128i d, __m128i tint) {
    s = div255(_mm_mullo_epi16(s, tint));
    const __m128i alpha = spreadAlpha(s);
    if constexpr (kBlending == Blending::blend) {
        // The alpha lane by 255 keeps the source's alpha as it is.
        const __m128i byAlpha = withAlphaBy255(alpha);
        const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        return _mm_add_epi16(div255(_mm_mullo_epi16(s, byAlpha)), div255(_mm_mullo_epi16(d, keep)));
    } else if constexpr (kBlending == Blending::add) {
        // Packing saturates the sum; what is there keeps its alpha.
        return _mm_add_epi16(d, div255(_mm_mullo_epi16(s, _mm_andnot_si128(alphaLanes(), alpha))));
    } else {
        return s;
    }
}

// Two pixels widened to 16 bits a channel, blended as they are: plainPixels lane by lane.
template <bool kBlueFirst>
inline __m128i plainPair(__m128i s, __m128i d) {
    const __m128i alpha = spreadAlpha(s);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    __m128i blended;
    if constexpr (kBlueFirst) {
        // d + (s - d) * a / 256 rounded down, signed: (s - d) * 128 times a * 2, the high half.
        const __m128i colours =
            _mm_add_epi16(d, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s, d), 7), _mm_slli_epi16(alpha, 1)));
        const __m128i alphas = _mm_add_epi16(alpha, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
        blended = _mm_or_si128(_mm_andnot_si128(alphaLanes(), colours), _mm_and_si128(alphaLanes(), alphas));
    } else {
        const __m128i byAlpha = withAlphaBy255(alpha);
        blended =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, byAlpha), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
    }
    // Fully opaque pixels are copied, fully clear ones leave what is there.
    const __m128i opaque = _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255));
    const __m128i clear = _mm_cmpeq_epi16(alpha, _mm_setzero_si128());
    blended = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
}

// Red and blue of two widened pixels change places.
inline __m128i swapRedBlue(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// Four pixels at a time: `pair` blends two widened source pixels (in the frame's order) with
// two of the frame's. The last one to three go through a copy of four.
template <bool kBlueFirst, class Pair>
inline __m128i blendFour(__m128i s, __m128i d, Pair pair) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if constexpr (kBlueFirst) lo = swapRedBlue(lo), hi = swapRedBlue(hi);
    return _mm_packus_epi16(pair(lo, _mm_unpacklo_epi8(d, zero)), pair(hi, _mm_unpackhi_epi8(d, zero)));
}

template <bool kBlueFirst, class Pair>
void fourAtATime(std::uint8_t* dst, const std::uint8_t* src, int n, Pair pair) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), blendFour<kBlueFirst>(s, d, pair));
    }
    if (i == n) return;
    alignas(16) std::uint8_t s[16] = {}, d[16] = {};
    const auto bytes = static_cast<std::size_t>(n - i) * 4;
    std::memcpy(s, src + 4 * i, bytes);
    std::memcpy(d, dst + 4 * i, bytes);
    const __m128i out = blendFour<kBlueFirst>(_mm_load_si128(reinterpret_cast<const __m128i*>(s)),
                                              _mm_load_si128(reinterpret_cast<const __m128i*>(d)), pair);
    _mm_store_si128(reinterpret_cast<__m128i*>(d), out);
    std::memcpy(dst + 4 * i, d, bytes);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same for eight pixels at a time on processors with AVX2 (chosen as the game runs): each
// half of a 256-bit register is widened, blended and packed as the 128-bit code does.
#define SURGERY_BLEND_AVX2 __attribute__((target("avx2")))

SURGERY_BLEND_AVX2 inline __m256i div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

template <Blending kBlending>
SURGERY_BLEND_AVX2 inline __m256i styledPair(__m256i s, __m256i d, __m256i tint) {
    s = div255(_mm256_mullo_epi16(s, tint));
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i alphaBy255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    if constexpr (kBlending == Blending::blend) {
        const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
        return _mm256_add_epi16(div255(_mm256_mullo_epi16(s, _mm256_or_si256(alpha, alphaBy255))),
                                div255(_mm256_mullo_epi16(d, keep)));
    } else if constexpr (kBlending == Blending::add) {
        return _mm256_add_epi16(d, div255(_mm256_mullo_epi16(s, _mm256_andnot_si256(alphaBy255, alpha))));
    } else {
        return s;
    }
}

// Eight pixels widened, blended and packed again.
template <bool kBlueFirst, Blending kBlending>
SURGERY_BLEND_AVX2 inline __m256i blendEight(__m256i s, __m256i d, __m256i tint) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (kBlueFirst) {
        lo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        hi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    }
    lo = styledPair<kBlending>(lo, _mm256_unpacklo_epi8(d, zero), tint);
    hi = styledPair<kBlending>(hi, _mm256_unpackhi_epi8(d, zero), tint);
    return _mm256_packus_epi16(lo, hi);
}

// Eight pixels at a time, never reading or writing past the run. The source is either n
// pixels in a row, or, gathered, row[columns[k]].
template <bool kBlueFirst, Blending kBlending, bool kGathered>
SURGERY_BLEND_AVX2 void styledEights(std::uint8_t* dst, const std::uint8_t* src, const int* columns, int n,
                                     const BlendStyle& style) {
    const __m256i tint = kBlueFirst
                             ? _mm256_set_epi16(style.a, style.r, style.g, style.b, style.a, style.r, style.g, style.b,
                                                style.a, style.r, style.g, style.b, style.a, style.r, style.g, style.b)
                             : _mm256_set_epi16(style.a, style.b, style.g, style.r, style.a, style.b, style.g, style.r,
                                                style.a, style.b, style.g, style.r, style.a, style.b, style.g, style.r);
    const auto* srcWords = reinterpret_cast<const int*>(src);
    auto sourceAt = [=](int i) SURGERY_BLEND_AVX2 {  // columns only where gathered
        if constexpr (kGathered) {
            // Eight loads rather than the gather instruction, which some processors take slowly.
            const int* c = columns + i;
            return _mm256_setr_epi32(srcWords[c[0]], srcWords[c[1]], srcWords[c[2]], srcWords[c[3]], srcWords[c[4]],
                                     srcWords[c[5]], srcWords[c[6]], srcWords[c[7]]);
        } else {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(srcWords + i));
        }
    };
    if (n < 8) {
        // Masked loads and stores are slow on some processors: only runs this short take them.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        auto* at = reinterpret_cast<int*>(dst);
        const __m256i s = kGathered ? _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), srcWords,
                                                                  _mm256_maskload_epi32(columns, mask), mask, 4)
                                    : _mm256_maskload_epi32(srcWords, mask);
        _mm256_maskstore_epi32(at, mask, blendEight<kBlueFirst, kBlending>(s, _mm256_maskload_epi32(at, mask), tint));
        return;
    }
    // The last eight are blended first from what the frame holds and stored last, over the
    // pixels the eights before them share with them (which come out the same).
    auto* last = reinterpret_cast<__m256i*>(dst + 4 * (n - 8));
    const __m256i lastEight = blendEight<kBlueFirst, kBlending>(sourceAt(n - 8), _mm256_loadu_si256(last), tint);
    for (int i = 0; i + 8 < n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(dst + 4 * i);
        _mm256_storeu_si256(at, blendEight<kBlueFirst, kBlending>(sourceAt(i), _mm256_loadu_si256(at), tint));
    }
    _mm256_storeu_si256(last, lastEight);
}

bool avx2Chosen() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && chosenLoops == BlendLoops::widest;
}

// A tinted or faded run gathered straight from row[columns[k]].
template <bool kBlueFirst>
void styledGatheredRun(std::uint8_t* dst, const std::uint8_t* row, const int* columns, int n, const BlendStyle& style) {
    switch (style.blending) {
        case Blending::blend: return styledEights<kBlueFirst, Blending::blend, true>(dst, row, columns, n, style);
        case Blending::add: return styledEights<kBlueFirst, Blending::add, true>(dst, row, columns, n, style);
        case Blending::none: return styledEights<kBlueFirst, Blending::none, true>(dst, row, columns, n, style);
    }
}
#endif

template <bool kBlueFirst, Blending kBlending>
void styledRun(std::uint8_t* dst, const std::uint8_t* src, int n, const BlendStyle& style) {
#if defined(SURGERY_BLEND_AVX2)
    if (avx2Chosen()) return styledEights<kBlueFirst, kBlending, false>(dst, src, nullptr, n, style);
#endif
#if defined(__SSE2__)
    if (sse2Chosen()) {
        const __m128i tint =
            kBlueFirst ? _mm_set_epi16(style.a, style.r, style.g, style.b, style.a, style.r, style.g, style.b)
                       : _mm_set_epi16(style.a, style.b, style.g, style.r, style.a, style.b, style.g, style.r);
        return fourAtATime<kBlueFirst>(dst, src, n,
                                       [&](__m128i s, __m128i d) { return styledPair<kBlending>(s, d, tint); });
    }
#endif
    styledPixels<kBlueFirst, kBlending>(dst, src, n, style);
}

// Red and blue of a pixel (four bytes as one little- or big-endian word) change places: they
// are bytes 0 and 2 either way.
inline std::uint32_t swapRedBlue(std::uint32_t p) {
    return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
}

template <bool kBlueFirst>
void copyRun(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src, int n) {
    if constexpr (!kBlueFirst) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
    } else {
        int i = 0;
#if defined(__SSE2__)
        // The window's backgrounds: four pixels at a time, as swapRedBlue does them.
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
        for (; sse2Chosen() && i + 4 <= n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
            const __m128i swapped = _mm_or_si128(
                _mm_and_si128(p, keep),
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low), _mm_slli_epi32(_mm_and_si128(p, low), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), swapped);
        }
#endif
        for (; i < n; ++i) {
            std::uint32_t p;
            std::memcpy(&p, src + 4 * i, 4);
            p = swapRedBlue(p);
            std::memcpy(dst + 4 * i, &p, 4);
        }
    }
}

// An image blended as it is, e.g. a large translucent foreground: groups of pixels that are
// all opaque are copied, groups all clear are left, the rest blended.
template <bool kBlueFirst>
void plainRun(std::uint8_t* dst, const std::uint8_t* src, int n) {
    constexpr int kGroup = 8;
    for (int i = 0; i < n; i += kGroup) {
        const int count = std::min(kGroup, n - i);
        unsigned all = 255, any = 0;
        for (int k = 0; k < count; ++k) {
            const unsigned a = src[4 * (i + k) + 3];
            all &= a;
            any |= a;
        }
        if (all == 255) {
            copyRun<kBlueFirst>(dst + 4 * i, src + 4 * i, count);
        } else if (any != 0) {
#if defined(__SSE2__)
            if (sse2Chosen()) {
                fourAtATime<kBlueFirst>(dst + 4 * i, src + 4 * i, count, plainPair<kBlueFirst>);
                continue;
            }
#endif
            plainPixels<kBlueFirst>(dst + 4 * i, src + 4 * i, count);
        }
    }
}

template <bool kBlueFirst>
void blendRun(std::uint8_t* dst, const std::uint8_t* src, int n, const BlendStyle& style) {
    const bool plain = style.r == 255 && style.g == 255 && style.b == 255 && style.a == 255;
    switch (style.blending) {
        case Blending::blend:
            if (plain) return plainRun<kBlueFirst>(dst, src, n);
            return styledRun<kBlueFirst, Blending::blend>(dst, src, n, style);
        case Blending::add: return styledRun<kBlueFirst, Blending::add>(dst, src, n, style);
        case Blending::none:
            if (plain) return copyRun<kBlueFirst>(dst, src, n);
            return styledRun<kBlueFirst, Blending::none>(dst, src, n, style);
    }
}

// row[columns[k]] into out[k] for k from begin to end. Four at a time in one store where the
// processor allows: the blend's wide loads that follow would wait on four narrow stores.
void gather(const std::uint32_t* row, const int* columns, int begin, int end, std::uint32_t* out) {
    int k = begin;
#if defined(__SSE2__)
    for (; k + 4 <= end; k += 4) {
        const __m128i four = _mm_set_epi32(static_cast<int>(row[columns[k + 3]]), static_cast<int>(row[columns[k + 2]]),
                                           static_cast<int>(row[columns[k + 1]]), static_cast<int>(row[columns[k]]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), four);
    }
#endif
    for (; k < end; ++k) out[k] = row[columns[k]];
}

// Frame rows a drop's blend asks for ahead of the row it blends.
constexpr int kRowsAhead = 2;

template <bool kBlueFirst>
void blendRows(const FrameView& frame, const PixelRect& visible, const PixelView& source, const PixelRect& target,
               bool mirrored, const BlendStyle& style) {
    // Fixed point, 16 bits of fraction, sampling at each target pixel's centre (as nearestScale).
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(source.width) << 16) / static_cast<std::uint64_t>(target.width);
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(source.height) << 16) / static_cast<std::uint64_t>(target.height);
    auto sourceRow = [&](int y) {
        const auto j = static_cast<std::uint64_t>(y - target.y);
        const int sy = source.y + std::min(static_cast<int>((stepY / 2 + j * stepY) >> 16), source.height - 1);
        return source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch;
    };
    auto frameRow = [&](int y) { return frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch; };
    // Blended or added, a fully clear pixel leaves the frame as it is: each row's clear ends
    // (a round drop's corners, the margins of a foreground) are skipped.
    const bool clearLeaves = style.blending != Blending::none;
    auto trim = [clearLeaves](int& begin, int& end, auto alphaAt) {
        if (!clearLeaves) return;
        while (begin < end && alphaAt(begin) == 0) ++begin;
        while (end > begin && alphaAt(end - 1) == 0) --end;
    };
    if (!mirrored && source.width == target.width) {
        const int sx = source.x + (visible.x - target.x);
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            const std::uint8_t* src = sourceRow(y) + sx * 4;
            int begin = 0, end = visible.width;
            trim(begin, end, [src](int k) { return src[4 * k + 3]; });
            if (begin < end)
                blendRun<kBlueFirst>(frameRow(y) + (visible.x + begin) * 4, src + begin * 4, end - begin, style);
        }
        return;
    }
    // Scaled or mirrored: a strip of columns at a time, each row's pixels gathered first.
#if defined(SURGERY_BLEND_AVX2)
    const bool plain = style.r == 255 && style.g == 255 && style.b == 255 && style.a == 255;
    const bool styledOnAvx2 = !plain && avx2Chosen();
#endif
    const int lastColumn = source.width - 1;
    int columns[kChunk];
    alignas(16) std::uint32_t gathered[kChunk];
    for (int x = visible.x; x < visible.x + visible.width; x += kChunk) {
        const int count = std::min(kChunk, visible.x + visible.width - x);
        for (int k = 0; k < count; ++k) {
            const int t = x + k - target.x;
            const auto i = static_cast<std::uint64_t>(mirrored ? target.width - 1 - t : t);
            columns[k] = source.x + std::min(static_cast<int>((stepX / 2 + i * stepX) >> 16), lastColumn);
        }
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            // A drop's rows lie a frame's width apart, each in cache lines of its own that the
            // processor does not foresee. (Written here: a function of prefetches alone is taken
            // for one without effects, and its calls dropped.)
            if (y + kRowsAhead < visible.y + visible.height) {
                const std::uint8_t* ahead = frameRow(y + kRowsAhead) + x * 4;
                for (int k = 0; k < 4 * count + 63; k += 64) __builtin_prefetch(ahead + std::min(k, 4 * count - 1), 1);
            }
            const std::uint8_t* bytes = sourceRow(y);
            int begin = 0, end = count;
            trim(begin, end, [bytes, &columns](int k) { return bytes[4 * columns[k] + 3]; });
            if (begin == end) continue;
#if defined(SURGERY_BLEND_AVX2)
            if (styledOnAvx2) {
                styledGatheredRun<kBlueFirst>(frameRow(y) + (x + begin) * 4, bytes, columns + begin, end - begin,
                                              style);
                continue;
            }
#endif
            gather(reinterpret_cast<const std::uint32_t*>(bytes), columns, begin, end, gathered);
            blendRun<kBlueFirst>(frameRow(y) + (x + begin) * 4, reinterpret_cast<const std::uint8_t*>(gathered + begin),
                                 end - begin, style);
        }
    }
}

}  // namespace

void useBlendLoops(BlendLoops loops) { chosenLoops = loops; }

void blendOnto(const FrameView& frame, const PixelRect& clip, const PixelView& source, const PixelRect& target,
               bool mirrored, const BlendStyle& style) {
    if (!frame.pixels || !source.pixels || source.width <= 0 || source.height <= 0) return;
    if (target.width <= 0 || target.height <= 0) return;
    if (style.a == 0 && style.blending != Blending::none) return;  // fully faded: nothing changes
    const int x0 = std::max({target.x, clip.x, 0}), y0 = std::max({target.y, clip.y, 0});
    const int x1 = std::min({target.x + target.width, clip.x + clip.width, frame.width});
    const int y1 = std::min({target.y + target.height, clip.y + clip.height, frame.height});
    if (x1 <= x0 || y1 <= y0) return;
    const PixelRect visible{x0, y0, x1 - x0, y1 - y0};
    if (frame.blueFirst) blendRows<true>(frame, visible, source, target, mirrored, style);
    else blendRows<false>(frame, visible, source, target, mirrored, style);
}

}  // namespace engine
