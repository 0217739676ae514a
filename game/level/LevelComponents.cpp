#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/Level.h"

namespace game {

void RegisterLevelComponents() { engine::ComponentRegistry::Get().Register<Level>(); }

}  // namespace game
