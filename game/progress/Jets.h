#pragma once
// The jet catalogue, indexed by the progress record's jet, jetsOwned and jetsUnlocked.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

class Jets {
public:
    struct Jet {
        constexpr Jet(std::string_view name, std::int32_t maxSpeed, std::int32_t shiftSpeed,
                      std::int32_t mileage, std::int32_t boost, std::int32_t costInCoins, bool available)
            : name(name),
              maxSpeed(maxSpeed),
              shiftSpeed(shiftSpeed),
              mileage(mileage),
              boost(boost),
              costInCoins(costInCoins),
              available(available) {}
        std::string_view name;
        // Hangar display values; each jet flies with its own template's values.
        std::int32_t maxSpeed;
        std::int32_t shiftSpeed;
        std::int32_t mileage;
        std::int32_t boost;
        std::int32_t costInCoins;
        bool available;
    };

    static const std::array<Jet, 4> JETS;
};

}  // namespace game
