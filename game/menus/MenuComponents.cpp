#include "game/menus/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/PlanetSelector.h"

namespace game {

void RegisterMenuComponents() { engine::ComponentRegistry::Get().Register<PlanetSelector>(); }

}  // namespace game
