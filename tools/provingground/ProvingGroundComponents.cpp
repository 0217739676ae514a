#include "tools/provingground/ProvingGroundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshLibrary.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/camera/CameraComponents.h"
#include "tools/provingground/ProvingGroundDriver.h"

namespace tools {

void RegisterProvingGroundComponents() {
    engine::ComponentRegistry::Get().Register<ProvingGroundDriver>();
    // The scene names the chase camera and the game's meshes; a bench that registers only the
    // jet's side of the game still loads it. The meshes are built once per process.
    game::RegisterCameraComponents();
    if (!engine::MeshLibrary::Get().Find(game::art::kJetMeshes[0])) game::art::RegisterGameMeshes();
}

}  // namespace tools
