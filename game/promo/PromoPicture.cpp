#include "game/promo/PromoPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/PngHeader.h"
#include "engine/assets/TextureCache.h"

namespace game::promo {

namespace {

// A PNG's or a JPEG's width and height.
using PictureSize = engine::PngSize;

int bigEndian16(const std::vector<std::uint8_t>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

using engine::bigEndian32;

std::optional<PictureSize> pngSize(const std::vector<std::uint8_t>& b) {
    const auto size = engine::pngHeaderSize(b);
    if (!size) return std::nullopt;
    // Every chunk (length, type, data, check) ends inside the file, up to IEND: the decoder
    // would otherwise read on past the end, checksumming up to gigabytes of nothing.
    for (std::size_t at = 8;;) {
        if (b.size() - at < 12) return std::nullopt;
        const std::uint32_t length = bigEndian32(b, at);
        if (length > b.size() - at - 12) return std::nullopt;
        const bool end = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
        at += 12 + length;
        if (end) break;
    }
    return size;
}

std::optional<PictureSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        // A fill byte, or a marker that no length follows.
        if (marker == 0xff || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += marker == 0xff ? 1 : 2;
            continue;
        }
        const int length = bigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        // A start-of-frame segment holds the size: precision, height, width.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            const int h = bigEndian16(b, at + 5), w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureSize{w, h};
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decoded as RGB (JPEG) or RGBA bytes; other layouts are converted to RGBA. A large JPEG stays
// RGB: a copy with alpha would take a third more memory again.
SurfacePtr decodeAsRgbOrRgba(const std::vector<std::uint8_t>& bytes) {
    SurfacePtr none(nullptr, SDL_FreeSurface);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return none;
    // Only the two formats the size check read: the library's other decoders trust their headers.
    if (!IMG_isPNG(rw) && !IMG_isJPG(rw)) {
        SDL_RWclose(rw);
        return none;
    }
    SurfacePtr decoded(IMG_Load_RW(rw, 1), SDL_FreeSurface);
    if (!decoded) return none;
    const auto format = decoded->format->format;
    if (format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32) return decoded;
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// The RGB picture of `w` x `h` pixels: each pixel the mean of the source pixels it covers, each
// laid on white by its alpha (an RGB source is opaque).
SurfacePtr flattenedAndScaled(const SDL_Surface& source, int w, int h) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!out) return out;
    const bool alpha = source.format->format == SDL_PIXELFORMAT_RGBA32;
    const int step = alpha ? 4 : 3;
    const auto* src = static_cast<const std::uint8_t*>(source.pixels);
    auto* dst = static_cast<std::uint8_t*>(out->pixels);
    const std::int64_t sw = source.w, sh = source.h;
    for (int y = 0; y < h; ++y) {
        const std::int64_t y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
        for (int x = 0; x < w; ++x) {
            const std::int64_t x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
            std::uint64_t sum[3] = {0, 0, 0};
            for (std::int64_t sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = src + sy * source.pitch + x0 * step;
                for (std::int64_t sx = x0; sx < x1; ++sx, p += step) {
                    const unsigned a = alpha ? p[3] : 255u;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a + 255u * (255u - a);
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>((y1 - y0) * (x1 - x0)) * 255u;
            std::uint8_t* q = dst + y * out->pitch + x * 3;
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// The picture as it is stored: RGB, at most kMaxStoredPicturePixels a side; null on failure.
SurfacePtr storedForm(const std::vector<std::uint8_t>& bytes) {
    const SurfacePtr decoded = decodeAsRgbOrRgba(bytes);
    if (!decoded) return SurfacePtr(nullptr, SDL_FreeSurface);
    const double shrink = std::min({1.0, static_cast<double>(kMaxStoredPicturePixels) / decoded->w,
                                    static_cast<double>(kMaxStoredPicturePixels) / decoded->h});
    const int w = std::max(1, static_cast<int>(std::lround(decoded->w * shrink)));
    const int h = std::max(1, static_cast<int>(std::lround(decoded->h * shrink)));
    return flattenedAndScaled(*decoded, w, h);
}

bool isDownloadedPicture(const std::string& name) {
    return name.size() > 7 && name.starts_with("img") && name.ends_with(".png");
}

}  // namespace

std::string savePicture(engine::AssetLocator& assets, const std::vector<std::uint8_t>& bytes,
                        const std::string& fileName) {
    std::string why;
    auto size = pngSize(bytes);
    if (!size) size = jpegSize(bytes);
    if (!size) {
        why = "not a PNG or JPEG picture";
    } else if (size->width > kMaxPicturePixelsPerSide || size->height > kMaxPicturePixelsPerSide) {
        why = "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels is larger than " + std::to_string(kMaxPicturePixelsPerSide) + " x " +
              std::to_string(kMaxPicturePixelsPerSide);
    } else if (const auto stored = storedForm(bytes);
               !stored || !engine::saveSurfaceAsPng(assets, stored.get(), fileName)) {
        why = "picture cannot be decoded or saved";
    }
    if (!why.empty()) {
        if (const auto path = assets.writablePath(fileName)) {
            std::error_code ec;
            std::filesystem::remove(*path, ec);
        }
    }
    return why;
}

std::optional<std::filesystem::path> picturePath(const engine::AssetLocator& assets, const std::string& fileName) {
    const auto path = assets.writablePath(fileName);
    if (!path) return std::nullopt;
    std::error_code ec;
    const auto full = std::filesystem::absolute(*path, ec);
    if (ec) return std::nullopt;
    return full.lexically_normal();
}

void removePicturesExcept(const engine::AssetLocator& assets, const std::vector<std::string>& keep) {
    std::error_code ec;
    // Stepped with an error code: a folder that fails while it is read ends the tidy-up, not the app.
    for (std::filesystem::directory_iterator it(assets.writableFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (!isDownloadedPicture(name) || std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) continue;
        std::filesystem::remove(entry.path(), fileError);
    }
}

}  // namespace game::promo
