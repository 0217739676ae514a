#pragma once
// The collider that lets the jet touch a road: the exact mesh shape on curved tracks, or a box
// fitted to the mesh's bounds on straight ones (far cheaper to test against).

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace game {

// Adds the collider to holder. Without a mesh: a mesh collider with no triangles, or a unit box.
engine::Collider* AddRoadCollider(engine::Object& holder, const engine::Mesh* mesh, bool curved);

}  // namespace game
