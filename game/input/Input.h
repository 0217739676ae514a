#pragma once
// The input module: the hub EventManager and the on-screen controls InputHandler.

#include "game/input/EventManager.h"
#include "game/input/InputHandler.h"
#include "game/level/HUDState.h"

namespace game {

// Makes the input components known to scene and template files.
void RegisterInputComponents();

}  // namespace game
