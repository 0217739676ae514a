/*
 * Draws repeatable random numbers from one state shared by all callers, so the order of calls
 * decides which number each gets.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// xoshiro128** with a splitmix64 seed: small, fast, identical everywhere.
std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};
// k must be 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& v : s) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // An all-zero state would yield zeros for good.
    if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
}

std::uint32_t Random::Next() {
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
float Random::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
int Random::Range(int lo, int hiExclusive) {
    // An empty range returns lo without drawing a number. Range(2, 5) has span 3 and gives 2 to 4.
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(Next() % span);
}

}  // namespace engine
