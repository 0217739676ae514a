#include "game/presentation/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/presentation/camera/CameraScript.h"

namespace game {

void RegisterCameraComponents() { engine::ComponentRegistry::Get().Register<CameraScript>(); }

}  // namespace game
