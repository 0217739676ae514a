/*
 * Registers the level description, loading screen and loading bar types with the component
 * registry, which makes them available by type.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/Level.h"
#include "game/level/LevelLoader.h"
#include "game/level/LoadingProgress.h"

namespace game {

void RegisterLevelComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<Level>();
    registry.Register<LevelLoader>();
    registry.Register<LoadingProgress>();
}

}  // namespace game
