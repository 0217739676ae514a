#pragma once
// A rigid body. While isKinematic is set, physics leaves the object alone: game code places
// it and its colliders follow. Clearing isKinematic hands it to physics at the next step: from
// then on it moves under its velocity, spin (radians per second), torque and, when useGravity
// is set, gravity; game code may still move it, which teleports the body and keeps its motion.
// Velocities set while kinematic are kept and apply once it is handed over.
// Its solid colliders (on the object and its children) give it its shape; triggers still
// report contacts but never push.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsSystem;

class Rigidbody final : public Component {
public:
    STARLANE_COMPONENT(Rigidbody);

    float mass = 1;
    float drag = 0;             // 1/s: speed decays as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s, for spin
    bool useGravity = true;
    bool isKinematic = false;

    ~Rigidbody() override;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // Torque in world axes, acting as a continuous force through the next physics step only.
    void AddTorque(const Vec3& torque);
    // Handed to physics and moving under it.
    bool simulated() const { return bool(body_); }

    static void Describe(ComponentType<Rigidbody>& t) {
        t.field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsSystem;

    void Leave();
    // Before a step: follow isKinematic, designer values and game code's moves.
    void SyncBefore();
    // After a step: place the object where the body went.
    void SyncAfter();
    void Release();
    void Simulate(std::span<const BodyId> colliders);

    PhysicsSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    BodyId body_;
    std::vector<BodyId> attached_;       // collider bodies of this object and its children
    std::vector<BodyId> bodyColliders_;  // those the simulated body was made from
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 torque_{0, 0, 0};
    Vec3 placedPosition_{0, 0, 0};
    Quat placedRotation_{1, 0, 0, 0};
    float appliedMass_ = 0, appliedDrag_ = 0, appliedAngularDrag_ = 0;
    bool appliedGravity_ = false;
};

}  // namespace engine
