#pragma once

#include <cstdint>

namespace game {

class Constants {
public:
    static constexpr std::int32_t START_LIVES = 3;    // lives at the start of a planet
    static constexpr std::int32_t RETRY_COINS = 400;  // price of a retry after the last life
    static constexpr std::int32_t ADD_LIVES = 1;      // lives a paid retry sets (not adds)
};

}  // namespace game
