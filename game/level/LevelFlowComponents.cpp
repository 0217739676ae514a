/*
 * Registers LevelController with the engine's component registry under its own type.
 */
#include "game/level/LevelFlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/LevelController.h"

namespace game {

void RegisterLevelFlowComponents() { engine::ComponentRegistry::Get().Register<LevelController>(); }

}  // namespace game
