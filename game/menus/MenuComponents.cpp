/*
 * Registers the planet selector and the jet hangar with the component registry, each under its own
 * type.
 */
#include "game/menus/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/JetPicker.h"
#include "game/menus/PlanetSelector.h"

namespace game {

void RegisterMenuComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<PlanetSelector>();
    registry.Register<JetPicker>();
}

}  // namespace game
