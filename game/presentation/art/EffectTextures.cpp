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
engine::Texture LaneGlow() {
    return PaintTexture(kLaneGlow, 64, [](Vec2 p) {
        float halo = std::exp(-5.5f * p.x * p.x) - std::exp(-5.5f);
        float core = std::exp(-70 * p.x * p.x);
        float dash = 0.62f + 0.38f * std::exp(-9 * p.y * p.y);
        float v = std::clamp((0.55f * halo + 0.45f * core) * dash, 0.0f, 1.0f);
        return Colour{v, v, v, 1};
    });
}

}  // namespace

std::vector<engine::Texture> BuildEffectTextures() { return {LaneGlow()}; }

}  // namespace game::art
