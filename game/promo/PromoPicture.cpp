/*
 * Judges a downloaded picture from its bytes before the decoder sees it. The PNG check walks the
 * chunks and the JPEG check walks the segments up to the one with the size, both stopping at the
 * first inconsistent length. Saving returns an empty text on success, or a reason after trying to
 * delete whatever stands under the target name.
 */
#include "game/promo/PromoPicture.h"

#include <filesystem>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/PngHeader.h"
#include "engine/assets/TextureCache.h"

namespace game::promo {

namespace {

int bigEndian16(const std::vector<std::uint8_t>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

using engine::bigEndian32;

std::optional<PictureSize> pngSize(const std::vector<std::uint8_t>& b) {
    const auto size = engine::pngHeaderSize(b);
    if (!size) return std::nullopt;
    // Every chunk (length, type, data, check) ends inside the file, up to IEND: the decoder
    // would otherwise read on past the end, checksumming up to gigabytes of nothing.
    for (std::size_t at = 8;;) {
        // A chunk takes at least 12 bytes: 4 of length, 4 of type, 4 of check. The subtraction is
        // unsigned, so at must stay within the data; the length test below ensures that for later
        // rounds.
        if (b.size() - at < 12) return std::nullopt;
        const std::uint32_t length = bigEndian32(b, at);
        // Compared with the bytes left, not added to at first, so a huge length cannot wrap the
        // sum. A 13-byte IHDR at 8 passes and moves at to 33.
        if (length > b.size() - at - 12) return std::nullopt;
        const bool end = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
        at += 12 + length;
        if (end) break;
    }
    return PictureSize{size->width, size->height};
}

std::optional<PictureSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length follows
            at += 2;
            continue;
        }
        const int length = bigEndian16(b, at + 2);
        // The length counts its own two bytes, so a smaller value is broken.
        if (length < 2) return std::nullopt;
        // A start-of-frame segment holds the size: precision, height, width.
        const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        // For ff c0 00 11 08 01 e0 02 80 the height is 0x01e0 = 480 and the width 0x0280 = 640.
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

}  // namespace

std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

std::string savePicture(engine::AssetLocator& assets, const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    std::string why;
    const auto size = pictureSize(bytes);
    if (!size) {
        why = "not a PNG or JPEG picture";
    } else if (size->width > kMaxPicturePixelsPerSide || size->height > kMaxPicturePixelsPerSide) {
        why = "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels is larger than " + std::to_string(kMaxPicturePixelsPerSide) + " x " +
              std::to_string(kMaxPicturePixelsPerSide);
    } else if (!engine::saveImageBytesAsPng(assets, bytes, fileName)) {
        why = "picture cannot be decoded or saved";
    }
    if (!why.empty()) {
        if (const auto path = assets.writablePath(fileName)) {
            // With an error_code a failed removal does not throw, and the caller still gets the
            // picture's own reason.
            std::error_code ec;
            std::filesystem::remove(*path, ec);
        }
    }
    return why;
}

}  // namespace game::promo
