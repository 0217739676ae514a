/*
 * Registers EventManager and InputHandler with the shared component registry, in a single call.
 */
#include "game/input/Input.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterInputComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<EventManager>();
    registry.Register<InputHandler>();
}

}  // namespace game
