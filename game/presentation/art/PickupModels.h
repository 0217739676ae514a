#pragma once
// What the jet flies through on purpose: fuel cells, boost capsules and the finish gate; and the
// pieces that explosion and smoke particles are drawn with.

#include "game/presentation/art/Model.h"

namespace game::art {

Model BuildFuelCell();      // upright canister 1.6 high, centred
Model BuildBoostCapsule();  // capsule 2 long along z with tail fins, centred
Model BuildFinishGate();    // arch about 10.6 wide, 7.4 high, standing on y = 0
Model BuildFireball();
Model BuildSmokePuff();
Model BuildDebris();

}  // namespace game::art
