#include "app/Registration.h"

#include "engine/audio/Audio.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "game/progress/GameControl.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::ComponentRegistry::Get().Register<game::GameControl>();
}

}  // namespace app
