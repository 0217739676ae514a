/*
 * Registers the four camera components with the engine's shared component registry, which has to
 * happen before a scene or template that names one of them is loaded.
 */
#include "game/presentation/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/presentation/camera/CrashFlash.h"
#include "game/presentation/camera/SkyBand.h"
#include "game/presentation/camera/SpeedFeel.h"

namespace game {

void RegisterCameraComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<CameraScript>();
    registry.Register<SpeedFeel>();
    registry.Register<SkyBand>();
    registry.Register<CrashFlash>();
}

}  // namespace game
