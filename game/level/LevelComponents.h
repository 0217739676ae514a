#pragma once
// Makes the level description known by name to scene files.

namespace game {

void RegisterLevelComponents();

}  // namespace game
