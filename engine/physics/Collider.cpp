/*
 * Takes a collider into physics when its component is enabled and out again when it is disabled or
 * destroyed. Joining builds the body, records the applied values that later fixed steps compare
 * against, and registers with the system; a second Join or Leave in a row does nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() { Leave(); }

Vec3 Collider::ClosestPoint(const Vec3& position) const {
    if (!inPhysics()) return position;
    return system_->physics().ClosestPoint(body_, position);
}

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnabled() { Join(); }
void Collider::OnDisabled() { Leave(); }

Placement Collider::CurrentPlacement() const {
    const Object& o = object();
    return {o.position(), o.rotation(), o.lossyScale()};
}

void Collider::Join() {
    if (system_ || !inWorld()) return;
    PhysicsSystem& system = world().GetSubsystem<PhysicsSystem>();
    Rigidbody* rb = attachedRigidbody();
    ColliderDef def;
    def.kind = rb ? BodyKind::Kinematic : BodyKind::Static;
    def.trigger = isTrigger;
    def.layer = object().layer();
    // Colliders under one rigid body share its object as owner, which keeps them from pairing with
    // each other.
    def.owner = rb ? static_cast<const void*>(&rb->object()) : &object();
    def.user = this;
    def.placement = CurrentPlacement();
    // The id may be empty. The collider registers all the same, so SyncShape can still give it a
    // body later.
    body_ = CreateBody(system.physics(), def);
    appliedTrigger_ = def.trigger;
    appliedLayer_ = def.layer;
    appliedKind_ = def.kind;
    appliedOwner_ = def.owner;
    system_ = &system;
    system.Add(*this);
}

void Collider::Leave() {
    if (!system_) return;
    if (body_) system_->physics().Remove(body_);
    body_ = {};
    system_->Remove(*this);
    system_ = nullptr;
}

void Collider::Rebuild() {
    if (!system_) return;
    Leave();
    Join();
}

}  // namespace engine
