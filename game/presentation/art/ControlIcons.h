#pragma once
// White icons for the on-screen controls, the display's gauges and the panels' buttons, tinted
// by whatever image shows them; the names are in ArtNames.h. Each is a square texture, shape
// on a clear ground, smoothed by PaintTexture's supersampling.

#include <vector>

#include "game/presentation/art/Icons.h"

namespace game::art {

std::vector<Picture> ControlIconPictures();

}  // namespace game::art
