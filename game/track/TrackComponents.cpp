/*
 * Enters the track component types in the shared registry, which must happen before a file naming
 * them is loaded.
 */
#include "game/track/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/Path.h"
#include "game/track/TrackGlow.h"
#include "game/track/TrackPath.h"

namespace game {

void RegisterTrackComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<TrackPath>();
    registry.Register<Path>();
    registry.Register<TrackGlow>();
}

}  // namespace game
