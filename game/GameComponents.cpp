/*
 * Calls the registration of each module in turn, the engine's modules before the game's. It keeps
 * no state itself: registrations such as RegisterGaugeComponents put their types into the shared
 * ComponentRegistry, where they outlive this call.
 */
#include "game/GameComponents.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gauges/Gauges.h"
#include "game/input/Input.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelFlowComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/presentation/ambient/AmbientComponents.h"
#include "game/presentation/camera/CameraComponents.h"
#include "game/progress/GameControl.h"
#include "game/ship/ShipComponents.h"
#include "game/track/TrackComponents.h"
#include "game/ui/HudComponents.h"
#include "game/ui/PanelComponents.h"

namespace game {

void RegisterGameComponents() {
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    // GameControl is registered by its type here, not through a module function like its
    // neighbours, so this line is the one to keep when the module calls are rearranged.
    engine::ComponentRegistry::Get().Register<GameControl>();
    RegisterTrackComponents();
    RegisterShipComponents();
    RegisterLevelComponents();
    RegisterLevelFlowComponents();
    RegisterMenuComponents();
    RegisterInputComponents();
    RegisterGaugeComponents();
    RegisterCameraComponents();
    RegisterAmbientComponents();
    RegisterHudComponents();
    RegisterPanelComponents();
}

}  // namespace game
