#include "game/progress/PlayerData.h"

namespace game {

std::string PlayerData::ToString() const {
    // The last three come owned, unlocked, current: not the field order.
    return "Lives: " + std::to_string(lives) + "Planet: " + std::to_string(planet) +
           "Planets Unlocked: " + std::to_string(planetsUnlocked) + "Station: " + std::to_string(station) +
           "Coins " + std::to_string(coins) + "Jets Owned" + std::to_string(jetsOwned) + "Jets Unlocked " +
           std::to_string(jetsUnlocked) + "Current Jet" + std::to_string(jet);
}

}  // namespace game
