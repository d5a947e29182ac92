/*
 * Wraps a 32-bit Mersenne Twister, so equal seeds give equal sequences of next32 values.
 */
#include "engine/core/Random.h"

namespace engine {

Random::Random() : gen_(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : gen_(seed) {}

void Random::seed(std::uint32_t seed) { gen_.seed(seed); }

std::uint32_t Random::next32() { return static_cast<std::uint32_t>(gen_()); }

}  // namespace engine
