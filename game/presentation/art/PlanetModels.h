#pragma once
// The six planets of the selector and the scenery: low-poly globes in colour bands, each with
// its own palette, two of them ringed.

#include "game/presentation/art/Model.h"

namespace game::art {

inline constexpr int kPlanetCount = 6;

// The surface colour of planet index (0-5) in the direction d from its centre (unit length):
// the same bands its globe is painted with, for pictures of it.
engine::Colour PlanetSurface(int index, const engine::Vec3& d);
// Whether the planet is ringed, with the rings' colour and the lean of its axis (degrees about z).
bool PlanetRings(int index, engine::Colour* colour, float* tiltDegrees);

// Index 0-5; radius 1, centred. Sub-mesh 0 is the surface, 1 (where present) the rings. The
// surface is mapped for the planet textures: u round the band axis, v from pole to pole.
Model BuildPlanet(int index);
// The planet not yet charted: a dark globe under a glowing haze. Radius about 1, centred;
// parts Surface and Veil.
Model BuildVeiledPlanet();

}  // namespace game::art
