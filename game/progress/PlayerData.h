#pragma once
// The progress record as it travels to and from the save file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// Built as PlayerData(lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked).
struct PlayerData {
    std::int32_t lives = 0;
    std::int32_t planet = 0;  // -1: none chosen yet; 6: all done
    std::int32_t planetsUnlocked = 0;
    std::int32_t station = 0;
    std::int32_t coins = 0;
    std::int32_t jet = 0;
    std::int32_t jetsOwned = 0;     // every jet up to this index is owned
    std::int32_t jetsUnlocked = 0;  // jets above this index are locked

    std::string ToString() const;

    bool operator==(const PlayerData&) const = default;
};

// The members by name, in the order the save file holds them: the one list of them that the
// codec, the progress command and GameControl's designer fields all read.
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
