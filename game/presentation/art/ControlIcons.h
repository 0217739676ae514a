#pragma once
// White icons for the on-screen controls, the display's gauges and the panels' buttons, tinted
// by whatever image shows them; the names are in ArtNames.h. Each is a square texture, shape
// on a clear ground, smoothed by PaintTexture's supersampling.

#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

std::vector<engine::Texture> BuildControlIcons();

}  // namespace game::art
