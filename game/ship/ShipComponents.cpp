/*
 * Registers Spaceship with the component registry when RegisterShipComponents() is called.
 */
#include "game/ship/ShipComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ship/Spaceship.h"

namespace game {

void RegisterShipComponents() { engine::ComponentRegistry::Get().Register<Spaceship>(); }

}  // namespace game
