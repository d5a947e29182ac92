#pragma once
// The one random source of the game. Production seeds it from the system; tests and the runner
// seed it explicitly so a run can be repeated.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();  // seeded from the system
    explicit Random(std::uint32_t seed);
    void seed(std::uint32_t seed);
    /// A uniformly distributed 32-bit unsigned number.
    std::uint32_t next32();

private:
    std::mt19937 gen_;
};

}  // namespace engine
