#pragma once
// Jump figures, in units per second squared.

namespace game {

struct ShipConstants {
    static constexpr int JUMP_FREE_FALL_FACTOR = 150;  // acceleration of the fall
    static constexpr int JUMP_UP_SPEED_FACTOR = 100;   // deceleration of the rise
};

}  // namespace game
