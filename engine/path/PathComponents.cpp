/*
 * Adds the path component and the follower that rides on it to the one shared component registry.
 */
#include "engine/path/PathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"

namespace engine {

void RegisterPathComponents() {
    ComponentRegistry::Get().Register<PathCreator>();
    ComponentRegistry::Get().Register<PathFollower>();
}

}  // namespace engine
