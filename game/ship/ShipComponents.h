#pragma once
// Makes the jet's component types known by name to scene and template files.

namespace game {

void RegisterShipComponents();

}  // namespace game
