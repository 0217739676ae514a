#pragma once
// The planet catalogue, indexed by the progress record's planet.

#include <array>
#include <string_view>

namespace game {

class Planets {
public:
    struct Planet {
        constexpr Planet(std::string_view name, std::string_view details, bool available)
            : name(name), details(details), available(available) {}
        std::string_view name;
        std::string_view details;
        bool available;
    };

    static const std::array<Planet, 7> PLANETS;
};

}  // namespace game
