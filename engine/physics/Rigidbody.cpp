/*
 * Keeps a component's object and its body in the physics world in step. The body exists only while
 * the component is registered with the physics system and not kinematic. SyncBefore, meant to run
 * ahead of a step, creates, drops or updates it from the object and the public fields, and
 * SyncAfter copies the resulting pose back. Between bodies, velocity and spin live in members, so
 * motion survives a rebuild.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() { Leave(); }

Vec3 Rigidbody::velocity() const { return body_ ? system_->physics().GetVelocity(body_) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (body_) system_->physics().SetVelocity(body_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? system_->physics().GetAngularVelocity(body_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (body_) system_->physics().SetAngularVelocity(body_, w);
}

void Rigidbody::AddTorque(const Vec3& torque) { torque_ += torque; }

void Rigidbody::OnEnabled() {
    if (system_ || !inWorld()) return;
    system_ = &world().GetSubsystem<PhysicsSystem>();
    system_->Add(*this);
}

void Rigidbody::OnDisabled() { Leave(); }

void Rigidbody::Leave() {
    if (!system_) return;
    // Must come before system_ is cleared, since the body is removed through it.
    Release();
    system_->Remove(*this);
    system_ = nullptr;
}

void Rigidbody::Release() {
    if (!body_) return;
    // Read before Remove, after which the id reaches no body. Simulate gives these values to the
    // next body.
    velocity_ = system_->physics().GetVelocity(body_);
    angularVelocity_ = system_->physics().GetAngularVelocity(body_);
    system_->physics().Remove(body_);
    body_ = {};
    bodyColliders_.clear();
}

void Rigidbody::Simulate(std::span<const BodyId> colliders) {
    // Made afresh rather than switched from kinematic in place, which Bullet ignores.
    PhysicsWorld& w = system_->physics();
    RigidBodyDef def;
    def.mass = mass;
    def.drag = drag;
    def.angularDrag = angularDrag;
    def.useGravity = useGravity;
    def.layer = object().layer();
    def.owner = &object();
    def.placement = {object().position(), object().rotation(), object().lossyScale()};
    body_ = w.AddRigidBody(def, colliders);
    bodyColliders_.assign(colliders.begin(), colliders.end());
    w.SetVelocity(body_, velocity_);
    w.SetAngularVelocity(body_, angularVelocity_);
    // Records the starting pose so that the next SyncBefore does not take it for a move by game
    // code.
    placedPosition_ = def.placement.position;
    placedRotation_ = def.placement.rotation;
    appliedMass_ = mass;
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    appliedGravity_ = useGravity;
}

void Rigidbody::SyncBefore() {
    const std::vector<BodyId>& colliders = attached_;
    if (isKinematic) {
        Release();
        // Torque gathered while kinematic is dropped, not saved for the handover.
        torque_ = {0, 0, 0};
        return;
    }
    PhysicsWorld& w = system_->physics();
    // Compares length and order too: {A, B} against {A} or {B, A} forces a rebuild.
    bool sameColliders =
        std::equal(colliders.begin(), colliders.end(), bodyColliders_.begin(), bodyColliders_.end());
    if (body_ && !sameColliders) {
        Release();
    }
    if (!body_) {
        Simulate(colliders);
    } else {
        Vec3 p = object().position();
        Quat r = object().rotation();
        if (p != placedPosition_ || r != placedRotation_) {
            w.SetRigidPlacement(body_, p, r);
            placedPosition_ = p;
            placedRotation_ = r;
        }
        if (mass != appliedMass_ || drag != appliedDrag_ || angularDrag != appliedAngularDrag_) {
            w.SetMassAndDrag(body_, mass, drag, angularDrag);
            appliedMass_ = mass;
            appliedDrag_ = drag;
            appliedAngularDrag_ = angularDrag;
        }
        if (useGravity != appliedGravity_) {
            w.SetUseGravity(body_, useGravity);
            appliedGravity_ = useGravity;
        }
    }
    // Applied once a body is certain to exist, then cleared so it lasts one step. Calls add up:
    // (0, 2, 0) and (0, 3, 0) act as (0, 5, 0).
    if (torque_ != Vec3(0, 0, 0)) w.AddTorque(body_, torque_);
    torque_ = {0, 0, 0};
}

void Rigidbody::SyncAfter() {
    if (!body_) return;
    Placement p = system_->physics().GetPlacement(body_);
    object().SetPositionAndRotation(p.position, p.rotation);
    // Read back from the object rather than taken from p, because SyncBefore compares exactly and
    // any rounding in the object's transform would look like a teleport.
    placedPosition_ = object().position();
    placedRotation_ = object().rotation();
}

}  // namespace engine
