#include "game/presentation/art/EffectTextures.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/Icons.h"

namespace game::art {

namespace {

using engine::Colour;
using engine::Vec2;

// Across (x): a hot core in a soft halo, dark at both sides so strips end without an edge.
// Along (y): a brighter dash over a steady glow, so a lane streams past at speed.
Picture LaneGlow() {
    return Picture(kLaneGlow, 64, [](Vec2 p) {
        float halo = std::exp(-5.5f * p.x * p.x) - std::exp(-5.5f);
        float core = std::exp(-70 * p.x * p.x);
        float dash = 0.62f + 0.38f * std::exp(-9 * p.y * p.y);
        float v = std::clamp((0.55f * halo + 0.45f * core) * dash, 0.0f, 1.0f);
        return Colour{v, v, v, 1};
    });
}

// A dust band: x runs round the sky (waves of whole turns, so it wraps without a seam), y across
// the band, fading to nothing at both edges. Spread round the whole sky and a fifth of its
// height, it is drawn larger than its texels (about their size in the smallest window), so it
// needs no mipmaps.
Picture Nebula() {
    Picture picture(kNebula, 128, [](Vec2 p) {
        float u = (p.x + 1) * engine::kPi, v = p.y;
        float f = 0.5f + 0.25f * std::sin(2 * u + 3 * v) + 0.15f * std::sin(5 * u - 4 * v + 1.7f) +
                  0.1f * std::sin(11 * u + 7 * v + 0.4f);
        float clouds = std::clamp(f, 0.0f, 1.0f);
        float fade = (1 - v * v) * (1 - v * v);
        float value = clouds * clouds * fade;
        return Colour{value, value, value, 1};
    });
    picture.mipmaps = false;
    return picture;
}

}  // namespace

std::vector<Picture> EffectPictures() { return {LaneGlow(), Nebula()}; }

}  // namespace game::art
