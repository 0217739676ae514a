#pragma once
// The progress record as it travels to and from the save file.

#include <cstdint>
#include <string>

namespace game {

struct PlayerData {
    PlayerData(std::int32_t lives, std::int32_t planet, std::int32_t planetsUnlocked, std::int32_t station,
               std::int32_t coins, std::int32_t jet, std::int32_t jetsOwned, std::int32_t jetsUnlocked);

    std::int32_t lives;
    std::int32_t planet;
    std::int32_t planetsUnlocked;
    std::int32_t station;
    std::int32_t coins;
    std::int32_t jet;
    std::int32_t jetsOwned;
    std::int32_t jetsUnlocked;

    std::string ToString() const;

    bool operator==(const PlayerData&) const = default;
};

// Shared with GameControl, whose text form is the same.
std::string ProgressText(std::int32_t lives, std::int32_t planet, std::int32_t planetsUnlocked,
                         std::int32_t station, std::int32_t coins, std::int32_t jet, std::int32_t jetsOwned,
                         std::int32_t jetsUnlocked);

}  // namespace game
