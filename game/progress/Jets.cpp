#include "game/progress/Jets.h"

namespace game {

// The last jet is shown as upcoming.
constinit const std::array<Jets::Jet, 4> Jets::JETS = {{
    {"Orvel", 80, 40, 2000, 2, 0, true},
    {"Dax", 100, 60, 3000, 3, 8000, true},
    {"Siltra", 120, 80, 4000, 4, 10000, true},
    {"Morrow", 140, 100, 5000, 5, 14000, false},
}};

}  // namespace game
