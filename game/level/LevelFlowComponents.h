#pragma once
// Makes the level controller known by name to scene files.

namespace game {

void RegisterLevelFlowComponents();

}  // namespace game
