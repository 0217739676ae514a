#pragma once

namespace game {

// Makes the chase camera known to scene and template files.
void RegisterCameraComponents();

}  // namespace game
