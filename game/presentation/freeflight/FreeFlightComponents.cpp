/*
 * Makes SpaceshipController known to the shared component registry, the one type registered from
 * here.
 */
#include "game/presentation/freeflight/FreeFlightComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/presentation/freeflight/SpaceshipController.h"

namespace game {

void RegisterFreeFlightComponents() { engine::ComponentRegistry::Get().Register<SpaceshipController>(); }

}  // namespace game
