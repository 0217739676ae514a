/*
 * Adds HUDHandler and Coins to the shared component registry, which has to happen before files
 * naming them are loaded.
 */
#include "game/ui/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/Coins.h"
#include "game/ui/HUDHandler.h"

namespace game {

void RegisterHudComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<HUDHandler>();
    registry.Register<Coins>();
}

}  // namespace game
