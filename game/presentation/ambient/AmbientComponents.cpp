/*
 * Adds the ambient component classes to the shared registry, then hands over to the free-flight
 * group, so one call covers both. It has to run before a scene or template file that uses these
 * types is loaded.
 */
#include "game/presentation/ambient/AmbientComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/presentation/ambient/BgMusic.h"
#include "game/presentation/ambient/Crosshair.h"
#include "game/presentation/ambient/CustomCursor.h"
#include "game/presentation/ambient/EnginePlasma.h"
#include "game/presentation/ambient/FPSDisplay.h"
#include "game/presentation/ambient/GlowPulse.h"
#include "game/presentation/ambient/Halo.h"
#include "game/presentation/ambient/MoveScript.h"
#include "game/presentation/ambient/ParticleFollow.h"
#include "game/presentation/ambient/ParticlesDestroy.h"
#include "game/presentation/ambient/PassengerShipsHandler.h"
#include "game/presentation/ambient/SpinScript.h"
#include "game/presentation/ambient/TimeScale.h"
#include "game/presentation/freeflight/FreeFlightComponents.h"

namespace game {

void RegisterAmbientComponents() {
    // The reference matters: registering into a copy would leave the shared registry without these
    // types.
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<BgMusic>();
    registry.Register<PassengerShipsHandler>();
    registry.Register<MoveScript>();
    registry.Register<SpinScript>();
    registry.Register<ParticlesDestroy>();
    registry.Register<FPSDisplay>();
    registry.Register<TimeScale>();
    registry.Register<Crosshair>();
    registry.Register<CustomCursor>();
    registry.Register<ParticleFollow>();
    // Takes its speed factor from a SpaceshipController, which is why the free-flight types are
    // registered along with it.
    registry.Register<EnginePlasma>();
    registry.Register<GlowPulse>();
    registry.Register<Halo>();
    // Their free-flight ship, which the last ones follow.
    RegisterFreeFlightComponents();
}

}  // namespace game
