#include "game/progress/PlayerData.h"

namespace game {

PlayerData::PlayerData(std::int32_t lives, std::int32_t planet, std::int32_t planetsUnlocked,
                       std::int32_t station, std::int32_t coins, std::int32_t jet, std::int32_t jetsOwned,
                       std::int32_t jetsUnlocked)
    : lives(lives),
      planet(planet),
      planetsUnlocked(planetsUnlocked),
      station(station),
      coins(coins),
      jet(jet),
      jetsOwned(jetsOwned),
      jetsUnlocked(jetsUnlocked) {}

std::string PlayerData::ToString() const {
    // The last three come owned, unlocked, current: not the field order.
    return "Lives: " + std::to_string(lives) + "Planet: " + std::to_string(planet) +
           "Planets Unlocked: " + std::to_string(planetsUnlocked) + "Station: " + std::to_string(station) +
           "Coins " + std::to_string(coins) + "Jets Owned" + std::to_string(jetsOwned) + "Jets Unlocked " +
           std::to_string(jetsUnlocked) + "Current Jet" + std::to_string(jet);
}

}  // namespace game
