/*
 * Registers art, then component types; both runners call it before loading a scene.
 */
#include "app/Registration.h"

#include "game/GameComponents.h"
#include "game/presentation/art/GameArt.h"

namespace app {

void RegisterGame() {
    game::art::RegisterGameArt();
    game::RegisterGameComponents();
}

}  // namespace app
