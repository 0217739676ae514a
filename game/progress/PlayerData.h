#pragma once
// The progress record as it travels to and from the save file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// The members by name, in the order the save file holds them.
inline constexpr std::array<std::pair<std::string_view, std::int32_t PlayerData::*>, 8> kPlayerDataFields = {{
    {"lives", &PlayerData::lives},
    {"planet", &PlayerData::planet},
    {"planetsUnlocked", &PlayerData::planetsUnlocked},
    {"station", &PlayerData::station},
    {"coins", &PlayerData::coins},
    {"jet", &PlayerData::jet},
    {"jetsOwned", &PlayerData::jetsOwned},
    {"jetsUnlocked", &PlayerData::jetsUnlocked},
}};

}  // namespace game
