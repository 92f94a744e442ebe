// The one source of chance in the game: seeded once, from the system's entropy or by a test.
#pragma once

#include <cstdint>
#include <random>

namespace pilkar {

class RandomSource
{
public:
    RandomSource();                            // seeded from std::random_device
    explicit RandomSource(std::uint32_t seed); // reproducible, for tests

    // A whole number from 1 to n (n >= 1); n below 1 is treated as 1.
    int RandomInteger(int n);

private:
    std::mt19937 engine_;
};

} // namespace pilkar
