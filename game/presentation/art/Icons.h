#pragma once
// The game's procedural icon textures, registered into the texture library under the names in
// ArtNames.h: the coin, the life (a small jet seen from above), the free-flight crosshair and the
// mouse cursor. Pixels are RGBA rows from the top; edges are smoothed by supersampling.

#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

engine::Texture BuildCoinIcon();
engine::Texture BuildLifeIcon();
engine::Texture BuildCrosshair();
engine::Texture BuildCursor();
std::vector<engine::Texture> BuildAllIcons();

void RegisterGameIcons();

}  // namespace game::art
