#pragma once
// What destroys the jet: the barrier block, the laser grid, the mine and the track-end bollard.

#include "game/presentation/art/Model.h"

namespace game::art {

Model BuildObstacle();   // 4 wide, 3 high, 1.2 deep, standing on y = 0
Model BuildLaserGrid();  // 4.4 wide, 3.2 high frame with four beams across, standing on y = 0
Model BuildMine();       // spiked ball, about 2.4 across, centred
Model BuildStopper();    // bollard 0.9 across, 2.4 high, standing on y = 0

}  // namespace game::art
