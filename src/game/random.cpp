// RandomSource: a Mersenne Twister seeded once, never reseeded between draws.
#include "random.h"

#include <algorithm>

namespace pilkar {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

RandomSource::RandomSource(std::uint32_t seed) : engine_(seed) {}

int RandomSource::RandomInteger(int n)
{
    return std::uniform_int_distribution<int>(1, std::max(n, 1))(engine_);
}

} // namespace pilkar
