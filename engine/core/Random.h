#pragma once
// Seeded, platform-independent random numbers (std distributions differ between libraries,
// which would break reproducible headless runs).

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint32_t Next();
    static float Value();                    // [0, 1)
    static float Range(float lo, float hi);  // [lo, hi)
    static int Range(int lo, int hiExclusive);
};

}  // namespace engine
