/*
 * Adds the three gauge types to the shared registry; a new gauge needs its line here.
 */
#include "game/gauges/Gauges.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterGaugeComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<FuelHandler>();
    registry.Register<BoostHandler>();
    registry.Register<TimerHandler>();
}

}  // namespace game
