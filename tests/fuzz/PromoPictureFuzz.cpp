// Any bytes as a downloaded promotion picture: kept as a PNG no larger than 4096 x 4096, or
// refused with no file left under its name, without a crash.
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "game/promo/PromoPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = std::filesystem::temp_directory_path() / "promo-picture-fuzz";
    static engine::AssetLocator assets(folder, folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "img1.png";
    std::ofstream(file) << "an earlier picture";

    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string problem = game::promo::savePicture(assets, bytes, "img1.png");
    if (!problem.empty()) {
        if (std::filesystem::exists(file)) __builtin_trap();  // a stale picture stayed
        return 0;
    }
    SDL_Surface* saved = IMG_Load(file.c_str());
    if (!saved || saved->w > game::promo::kMaxPicturePixelsPerSide || saved->h > game::promo::kMaxPicturePixelsPerSide)
        __builtin_trap();
    SDL_FreeSurface(saved);
    return 0;
}
