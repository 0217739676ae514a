#include "app/Registration.h"

#include "engine/audio/Audio.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gauges/Gauges.h"
#include "game/input/Input.h"
#include "game/level/LevelComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/camera/CameraComponents.h"
#include "game/progress/GameControl.h"
#include "game/ship/ShipComponents.h"
#include "game/track/TrackComponents.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace app {

void RegisterAllComponents() {
    // Meshes, materials and clips first: content names them.
    game::art::RegisterGameArt();
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Get().Register<game::GameControl>();
    game::RegisterTrackComponents();
    game::RegisterShipComponents();
    game::RegisterLevelComponents();
    game::RegisterMenuComponents();
    game::RegisterInputComponents();
    game::RegisterGaugeComponents();
    game::RegisterCameraComponents();
    tools::RegisterProvingGroundComponents();
}

}  // namespace app
