#pragma once
// Makes the level description, the loading screen and the loading bar known to scene files.

namespace game {

void RegisterLevelComponents();

}  // namespace game
