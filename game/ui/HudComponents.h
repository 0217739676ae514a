#pragma once

namespace game {
// The heads-up display and the coin counter, for scene and template files.
void RegisterHudComponents();
}  // namespace game
