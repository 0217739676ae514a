#pragma once
// The jet's three state machines. Integer-backed with fixed values: level flow, camera and
// scene files name them.

#include <cstdint>

#include "engine/core/Fields.h"

namespace game {

enum class ActiveState : std::int32_t {
    IDLE = 0,    // standing or at rest: no motion update
    START = 1,   // flying: speed ramp, boost, motion
    STOP = 2,    // braking to standstill (fuel empty or time up)
    FINISH = 3,  // station reached: slowing down towards the checkpoint
    CRASH = 4,   // lost: no motion update, contacts ignored
};

enum class JumpState : std::int32_t {
    INIT = 0,    // never locked onto a track yet
    JUMP = 1,    // rising
    FREE = 2,    // falling
    LOCKED = 3,  // on a track
};

enum class ShiftState : std::int32_t {
    SHIFTING = 0,  // moving sideways, no new track touched yet
    LOCKING = 1,   // a track was touched; sliding onto its centre line
    LOCKED = 2,    // centred on a track
    MISSED = 3,    // a shift or a fall found no track
};

}  // namespace game

STARLANE_ENUM_NAMES(game::ActiveState, "IDLE", "START", "STOP", "FINISH", "CRASH");
STARLANE_ENUM_NAMES(game::JumpState, "INIT", "JUMP", "FREE", "LOCKED");
STARLANE_ENUM_NAMES(game::ShiftState, "SHIFTING", "LOCKING", "LOCKED", "MISSED");
