#pragma once
// The six planets of the selector and the scenery: low-poly globes in colour bands, each with
// its own palette, two of them ringed.

#include "game/presentation/art/Model.h"

namespace game::art {

inline constexpr int kPlanetCount = 6;

// Index 0-5; radius 1, centred. Sub-mesh 0 is the surface, 1 (where present) the rings.
Model BuildPlanet(int index);
// The planet not yet charted: a dark globe under a glowing haze. Radius about 1, centred;
// parts Surface and Veil.
Model BuildVeiledPlanet();

}  // namespace game::art
