#include "app/Registration.h"

#include "engine/audio/Audio.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/progress/GameControl.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::ComponentRegistry::Get().Register<game::GameControl>();
}

}  // namespace app
