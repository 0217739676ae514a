#pragma once
// Particle colours that go with the models: what the templates' emitters start and fade to.

#include "engine/math/Math.h"

namespace game::art {

struct ParticleColours {
    engine::Colour start;
    engine::Colour end;  // alpha 0: particles fade out
};

inline constexpr ParticleColours kStopperSparks{{1.0f, 0.85f, 0.35f, 1}, {1.0f, 0.35f, 0.05f, 0}};
inline constexpr ParticleColours kExplosionFire{{1.0f, 0.9f, 0.5f, 1}, {0.8f, 0.15f, 0.02f, 0}};
inline constexpr ParticleColours kWhiteSmoke{{0.92f, 0.92f, 0.95f, 0.8f}, {0.55f, 0.55f, 0.6f, 0}};
inline constexpr ParticleColours kMineBlast{{1.0f, 0.5f, 0.4f, 1}, {0.5f, 0.05f, 0.05f, 0}};
inline constexpr ParticleColours kFuelPickup{{0.5f, 1.0f, 0.55f, 1}, {0.1f, 0.7f, 0.2f, 0}};
inline constexpr ParticleColours kBoostPickup{{1.0f, 0.75f, 0.3f, 1}, {1.0f, 0.4f, 0.05f, 0}};
inline constexpr ParticleColours kBoostTrail{{0.6f, 0.85f, 1.0f, 0.9f}, {0.2f, 0.4f, 1.0f, 0}};

}  // namespace game::art
