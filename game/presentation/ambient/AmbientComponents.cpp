#include "game/presentation/ambient/AmbientComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/presentation/ambient/MoveScript.h"
#include "game/presentation/ambient/ParticlesDestroy.h"
#include "game/presentation/ambient/SpinScript.h"

namespace game {

void RegisterAmbientComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<MoveScript>();
    registry.Register<SpinScript>();
    registry.Register<ParticlesDestroy>();
}

}  // namespace game
