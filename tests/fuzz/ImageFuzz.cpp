// Any bytes as an image (a downloaded picture comes this way): decoded into a texture or
// refused, without a crash.
#include <cstdint>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::installDirector();
    auto& cache = engine::Director::instance().textureCache();
    const auto texture = cache.addImageBytes("fuzz", std::vector<std::uint8_t>(data, data + size));
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) __builtin_trap();
    cache.clear();
    return 0;
}
