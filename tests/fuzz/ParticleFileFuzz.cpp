// Any bytes as a particle file: read without a crash, every number kept in its range, and a
// system made from it steps through long and short frames in bounded time.
#include <cstdint>
#include <fstream>

#include "engine/scene/ParticleSystem.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleConfig c;
    if (!engine::ParticleConfig::parse(data, size, "fuzz.plist", c)) return 0;
    if (c.maxParticles < 0 || c.maxParticles > 10000 || !(c.emissionRate >= 0.f && c.emissionRate <= 10000.f) ||
        !(c.lifespan >= 0.f) || !(c.startSize >= 0.f))
        __builtin_trap();

    const auto& folders = fuzz::installDirector();
    std::ofstream(folders.assets / "fuzz.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto system = engine::ParticleSystem::create("fuzz.plist");
    system->setScale(3.f);
    for (float dt : {1.f / 60.f, 1.f / 60.f, 5.f, 1.f / 60.f}) system->update(dt);
    if (system->particleCount() > 10000) __builtin_trap();
    return 0;
}
