#pragma once
// The fuel, boost and countdown gauges of the heads-up display.

#include "game/gauges/BoostHandler.h"
#include "game/gauges/FuelHandler.h"
#include "game/gauges/TimerHandler.h"

namespace game {

// Makes the gauge components known to scene and template files.
void RegisterGaugeComponents();

}  // namespace game
