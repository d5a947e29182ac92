#pragma once
// The downloaded picture of the app to advertise: checked before it is decoded, then saved as
// a PNG of the writable folder under the game's own file name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetLocator;
}

namespace game::promo {

/// Larger pictures are refused before they are decoded (a small file may unpack to gigabytes).
inline constexpr int kMaxPicturePixelsPerSide = 4096;

struct PictureSize {
    int width = 0, height = 0;
};
/// The pixel size from a PNG or JPEG header; nothing for anything else or a broken header.
[[nodiscard]] std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes);

/// Decodes the bytes and saves them as `fileName` in the writable folder. On failure returns
/// why, and no file stays under that name: an earlier download there would otherwise be shown
/// under this app's name. Empty when saved.
[[nodiscard]] std::string savePicture(engine::AssetLocator& assets, const std::vector<std::uint8_t>& bytes,
                                      const std::string& fileName);

}  // namespace game::promo
