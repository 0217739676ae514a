#pragma once
// The physics module in one include: colliders, rigid bodies and the world's physics system.
//   PhysicsWorld.h    the Bullet world on its own (bodies, trigger pairs, closest points)
//   PhysicsSystem.h   the core subsystem that steps it in fixed steps and dispatches contacts
//   Collider.h, BoxCollider.h, MeshCollider.h, Rigidbody.h   the components

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Makes the physics component types known to scene and template files by name.
void RegisterPhysicsComponents();

}  // namespace engine
