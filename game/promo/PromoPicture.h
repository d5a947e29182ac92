#pragma once
// The downloaded picture of the app to advertise: checked before it is decoded, then saved as
// an RGB PNG of the writable folder under the game's own file name, no larger than the pop-up
// shows it. Only the picture in use and the one being fetched stay in the folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetLocator;
}

namespace game::promo {

/// Larger pictures are refused before they are decoded (a small file may unpack to gigabytes).
inline constexpr int kMaxPicturePixelsPerSide = 4096;

/// The pop-up draws a picture at 0.3 of its size, fitted into a box of 90 x 90 of the panel:
/// past 300 pixels a side it only shrinks again. A stored picture is at most this large.
inline constexpr int kMaxStoredPicturePixels = 300;

/// Decodes the bytes and saves them as `fileName` in the writable folder: transparent parts
/// laid on white, the alpha channel dropped, and scaled down (keeping the aspect) to fit
/// kMaxStoredPicturePixels a side. On failure returns why, and no file stays under that name:
/// an earlier download there would otherwise be shown under this app's name. Empty when saved.
[[nodiscard]] std::string savePicture(engine::AssetLocator& assets, const std::vector<std::uint8_t>& bytes,
                                      const std::string& fileName);

/// The full path of a picture file of the writable folder (absolute even when the folder was
/// given as a relative one); nothing for a name the folder refuses.
[[nodiscard]] std::optional<std::filesystem::path> picturePath(const engine::AssetLocator& assets,
                                                               const std::string& fileName);

/// Removes the downloaded pictures ("img*.png") of the writable folder except those named.
void removePicturesExcept(const engine::AssetLocator& assets, const std::vector<std::string>& keep);

}  // namespace game::promo
