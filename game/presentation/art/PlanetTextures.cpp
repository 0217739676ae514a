#include "game/presentation/art/PlanetTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/Icons.h"

namespace game::art {

namespace {

using engine::Colour;
using engine::kPi;
using engine::Vec2;

constexpr int kSize = 256;

// Waves of whole turns round the planet, so the texture meets itself at the seam.
float Round(float u, int turns, float phase) {
    return std::sin((u + 1) * kPi * static_cast<float>(turns) + phase);
}

Colour Grey(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return Colour{v, v, v, 1};
}

struct Crater {
    float u, v, radius;  // centre in texture space, radius in radians of the globe
};

std::vector<Crater> ScatterCraters() {
    std::vector<Crater> out;
    std::uint32_t s = 20261224u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 90; ++i) {
        float u = next() * 2 - 1;
        // Even over the globe's area, not over the picture's.
        float v = std::asin(next() * 2 - 1) / (0.5f * kPi);
        float size = next();
        out.push_back({u, v, 0.03f + 0.22f * size * size * size});
    }
    return out;
}

}  // namespace

// Fine streaks running with the planet's colour bands, bent by slow waves round it.
engine::Texture BuildPlanetBands() {
    return PaintTexture(kPlanetBands, kSize, [](Vec2 p) {
        float u = p.x, lat = p.y;
        float bend = 0.05f * Round(u, 2, 0.4f) + 0.025f * Round(u, 5, 1.9f + 3 * lat);
        float y = lat + bend;
        float streaks = 0.5f * std::sin(y * 41 + 0.7f) +
                        0.3f * std::sin(y * 97 + 2.1f + 0.6f * Round(u, 3, 0)) +
                        0.2f * std::sin(y * 173 + 0.3f * Round(u, 7, 1));
        // One storm in the southern belts.
        float du = std::remainder(u - 0.35f, 2.0f) * kPi * std::cos(lat * 0.5f * kPi),
              dv = (lat + 0.32f) * 0.5f * kPi;
        float storm = std::exp(-(du * du / 0.03f + dv * dv / 0.008f));
        return Grey(0.84f + 0.16f * streaks - 0.22f * storm * (0.5f + 0.5f * std::sin(40 * (du + dv))));
    });
}

// Dark bowls with bright rims over a mottled ground, fewer and rounder than the picture's
// stretching would make them near the poles.
engine::Texture BuildPlanetCraters() {
    const std::vector<Crater> craters = ScatterCraters();
    // Each crater reaches only a narrow band of latitudes: a sample looks at the craters listed
    // for its band (in scatter order, as rims and bowls overlap by order), not at all of them,
    // or a planet scene would wait a second for this picture.
    constexpr int kBands = 64;
    constexpr float kReach = 1.35f;  // of a radius: past it a crater leaves the ground as it is
    std::vector<std::vector<const Crater*>> bands(kBands);
    for (const Crater& c : craters) {
        float half = kReach * c.radius / (0.5f * kPi) + 1e-3f;  // the margin covers rounding
        int lo = std::max(0, static_cast<int>(std::floor((c.v - half + 1) * 0.5f * kBands)));
        int hi = std::min(kBands - 1, static_cast<int>(std::floor((c.v + half + 1) * 0.5f * kBands)));
        for (int b = lo; b <= hi; ++b) bands[static_cast<std::size_t>(b)].push_back(&c);
    }
    return PaintTexture(kPlanetCraters, kSize, [&bands](Vec2 p) {
        float u = p.x, lat = p.y;
        float ground = 0.84f + 0.05f * Round(u, 3, 0.5f + 4 * lat) * std::sin(lat * 9) +
                       0.04f * Round(u, 11, 2 * lat) * std::sin(lat * 23 + 1);
        int band = std::clamp(static_cast<int>(std::floor((lat + 1) * 0.5f * kBands)), 0, kBands - 1);
        const float across = kPi * std::cos(lat * 0.5f * kPi);
        float shade = 1;
        for (const Crater* c : bands[static_cast<std::size_t>(band)]) {
            float dv = (lat - c->v) * 0.5f * kPi;
            float du = std::remainder(u - c->u, 2.0f) * across;
            float d = std::sqrt(du * du + dv * dv) / c->radius;
            if (d >= kReach) continue;
            if (d < 1)
                shade = std::min(shade, 0.68f + 0.22f * d * d);
            else
                shade = std::max(shade, 1 + 0.2f * (1 - (d - 1) / 0.35f));
        }
        return Grey(ground * shade);
    });
}

void RegisterPlanetTextures() {
    auto& library = engine::TextureLibrary::Get();
    library.AddMaker(std::string(kPlanetBands), BuildPlanetBands);
    library.AddMaker(std::string(kPlanetCraters), BuildPlanetCraters);
}

}  // namespace game::art
