#pragma once
// Passenger ships that cross the scenery on their paths: a shuttle, a liner and a saucer.

#include "game/presentation/art/Model.h"

namespace game::art {

inline constexpr int kPassengerShipCount = 3;

// Index 0-2; nose towards +z, centred. Parts Hull, Trim, Windows, Glow.
Model BuildPassengerShip(int index);

}  // namespace game::art
