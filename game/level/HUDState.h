#pragma once
// The controls-and-gauges layout of a station. Each value adds to the one before it; FUEL adds a
// gauge without adding a control.

#include <cstdint>

#include "engine/core/Fields.h"

namespace game {

enum class HUDState : std::int32_t {
    ARROWS = 0,            // left, right
    JUMP = 1,              // + jump
    FUEL = 2,              // + fuel gauge
    FUEL_BOOST = 3,        // + boost button and gauge
    FUEL_BOOST_TIMER = 4,  // + countdown, and always the time hint
};

}  // namespace game

STARLANE_ENUM_NAMES(game::HUDState, "ARROWS", "JUMP", "FUEL", "FUEL_BOOST", "FUEL_BOOST_TIMER");
