#include "app/Registration.h"

#include "engine/audio/Audio.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/level/LevelComponents.h"
#include "game/progress/GameControl.h"
#include "game/ship/ShipComponents.h"
#include "game/track/TrackComponents.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::ComponentRegistry::Get().Register<game::GameControl>();
    game::RegisterTrackComponents();
    game::RegisterShipComponents();
    game::RegisterLevelComponents();
    tools::RegisterProvingGroundComponents();
}

}  // namespace app
