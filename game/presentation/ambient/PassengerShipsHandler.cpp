/*
 * Switches on a list of path followers in one call.
 */
#include "game/presentation/ambient/PassengerShipsHandler.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace game {

void PassengerShipsHandler::Describe(engine::ComponentType<PassengerShipsHandler>& t) {
    t.field("ships", &PassengerShipsHandler::ships);
}

void PassengerShipsHandler::Activate() {
    // The whole list is checked before anything is enabled, so an empty entry throws with no ship
    // set going.
    for (const auto& ship : ships)
        if (!ship)
            throw engine::AuthoringError("PassengerShipsHandler on '" + object().path() +
                                         "': an empty entry in ships");
    for (const auto& ship : ships) ship->SetEnabled(true);
}

}  // namespace game
