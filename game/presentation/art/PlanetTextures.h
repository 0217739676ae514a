#pragma once
// Surface textures for the planets of the skies, grey so each planet's palette and material tint
// colour them (names in ArtNames.h). u runs round the planet (wrapping without a seam), v from
// the south pole to the north; the planet meshes are mapped that way. They are painted the first
// time a scene asks for them.

#include "engine/render/Texture.h"

namespace game::art {

engine::Texture BuildPlanetBands();
engine::Texture BuildPlanetCraters();

// Puts the makers into the texture library.
void RegisterPlanetTextures();

}  // namespace game::art
