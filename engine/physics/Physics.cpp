/*
 * Registers the box, mesh and rigid body component types; run it before loading files naming them.
 */
#include "engine/physics/Physics.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Get();
    registry.Register<BoxCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
}

}  // namespace engine
