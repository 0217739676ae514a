#pragma once
// Start-up registration of the game's procedural art: every model into the mesh library (and its
// parts' materials into the material library), every effect clip and song into the clip library,
// every icon into the texture library, under the names in ArtNames.h. Call once before the first scene loads;
// calling again rebuilds.

#include <vector>

#include "game/presentation/art/Model.h"

namespace game::art {

void RegisterGameMeshes();
void RegisterGameSounds();
void RegisterGameArt();  // the above and the icons

// Every model, named as registered.
std::vector<Model> BuildAllModels();

}  // namespace game::art
