#pragma once
// Base of the collider components. A collider follows its object's world placement (position,
// rotation, scale) at every physics step. It is static unless its object or an ancestor has a
// Rigidbody; static colliders never touch each other. A pair touches when at least one side is
// a trigger and the shapes overlap; then every enabled component of both objects gets
// OnTriggerEntered once, with the other collider, until the pair has separated again.
// Disabling, deactivating or destroying takes the collider out of physics at once.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    // The collider's nearest point to a world position: the position itself inside a box, a
    // point on the nearest triangle of a mesh. Without a shape in physics: the position.
    Vec3 ClosestPoint(const Vec3& position) const;
    // The Rigidbody on this object or its nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    bool inPhysics() const { return body_ && system_; }
    BodyId body() const { return body_; }

protected:
    template <class C>
    static void DescribeCollider(ComponentType<C>& t) {
        t.template field<bool>("isTrigger", &C::isTrigger);
    }

    void OnEnabled() override;
    void OnDisabled() override;

    // Makes the shape's body; an empty id when the shape cannot be made.
    virtual BodyId CreateBody(PhysicsWorld& world, const ColliderDef& def) = 0;
    // Brings the body in line with designer values changed since the last step.
    virtual void SyncShape(PhysicsWorld& /*world*/) {}
    // Takes the body out and makes it again (a new shape).
    void Rebuild();
    PhysicsSystem* system() const { return system_; }

private:
    friend class PhysicsSystem;

    void Join();
    void Leave();
    Placement CurrentPlacement() const;

    PhysicsSystem* system_ = nullptr;
    BodyId body_;
    std::size_t slot_ = 0;  // index in the system's list
    bool appliedTrigger_ = false;
    int appliedLayer_ = 0;
    BodyKind appliedKind_ = BodyKind::Static;
    const void* appliedOwner_ = nullptr;
};

}  // namespace engine
