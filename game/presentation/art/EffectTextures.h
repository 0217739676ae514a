#pragma once
// Textures for glowing effects drawn additively, white so content tints them (names in
// ArtNames.h): the lane glow across a track's strip, the nebula's dust band round the sky.

#include <vector>

#include "game/presentation/art/Icons.h"

namespace game::art {

std::vector<Picture> EffectPictures();

}  // namespace game::art
