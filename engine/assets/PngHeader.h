#pragma once
// A PNG's size from its header, read before any decoding: the images measured at launch and the
// downloaded pictures checked against their size cap both start here.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct PngSize {
    int width = 0, height = 0;
};

/// The width and height that the first 24 bytes of a PNG give (the signature, then the IHDR
/// chunk); none when they are not a PNG's, or a side is 0 or beyond 2^31 - 1.
[[nodiscard]] std::optional<PngSize> pngHeaderSize(std::span<const std::uint8_t> firstBytes);

/// Big-endian numbers, as PNG and JPEG write them.
[[nodiscard]] inline std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

}  // namespace engine
