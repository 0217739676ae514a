/*
 * Hands physics a box and remembers the centre and size last applied, so a step reshapes the body
 * only after one of them has changed.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::FitTo(const CollisionMesh& mesh) {
    Bounds b = mesh.bounds();
    centre = b.center;
    size = b.size;
}

BodyId BoxCollider::CreateBody(PhysicsWorld& world, const ColliderDef& def) {
    appliedCentre_ = centre;
    appliedSize_ = size;
    return world.AddBox(def, centre, size);
}

void BoxCollider::SyncShape(PhysicsWorld& world) {
    if (centre == appliedCentre_ && size == appliedSize_) return;
    appliedCentre_ = centre;
    appliedSize_ = size;
    world.SetBox(body(), centre, size);
}

}  // namespace engine
