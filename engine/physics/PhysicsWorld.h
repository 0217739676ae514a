#pragma once
// The Bullet world behind the physics components, usable on its own.
//
// Two sorts of body live here:
//  - collider bodies: one box or triangle mesh each, static (never paired with other static
//    bodies), kinematic (placed by game code) or the colliders of a dynamic rigid body; they
//    carry the trigger flag and take part in trigger contacts;
//  - rigid bodies: simulated under velocity, spin, torque, drag and optional gravity. Their
//    shape is the solid colliders of the same owner, and they never pair with those.
// Bodies with the same non-null owner never pair. Trigger contacts are pairs of collider bodies,
// at least one of them a trigger, whose shapes overlap; Step reports each pair once, on the step
// it starts to overlap.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A body of one physics world. The slot's generation tells a removed body from the one that
// reuses its slot, and the world's number an id of another world, so neither reaches a body.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no body
    std::uint32_t world = 0;       // the PhysicsWorld it came from
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

enum class BodyKind { Static, Kinematic };

struct Placement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

struct ColliderDef {
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    const void* owner = nullptr;  // bodies of one owner never pair
    void* user = nullptr;         // handed back in contacts
    Placement placement;
};

struct RigidBodyDef {
    float mass = 1;
    float drag = 0;             // 1/s: speed decays as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s, the same for spin
    bool useGravity = false;
    int layer = 0;
    const void* owner = nullptr;
    Placement placement;
};

struct TriggerContact {
    BodyId a, b;  // a was created before b
    void* userA = nullptr;
    void* userB = nullptr;
};

class PhysicsWorld {
public:
    static constexpr int kLayers = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A box of the given size around centre, both in the owner's local space (scaled with it).
    BodyId AddBox(const ColliderDef& def, const Vec3& centre, const Vec3& size);
    // An empty or broken mesh gives no body.
    BodyId AddMesh(const ColliderDef& def, std::shared_ptr<const CollisionMesh> mesh);
    // Shaped by the solid colliders given (which must share its owner); with none it still moves
    // but touches nothing. Inertia comes from the bounds of all colliders given.
    BodyId AddRigidBody(const RigidBodyDef& def, std::span<const BodyId> colliders);
    // Every call below that takes an id throws std::logic_error, naming the id and why, for one
    // that reaches no body of this world (removed, or another world's) or the wrong kind of body;
    // Remove, IsValid, IsTrigger and Touching answer such an id quietly instead.
    void Remove(BodyId id);
    bool IsValid(BodyId id) const;

    // Collider bodies. Placement is applied when it differs from the last one.
    void SetPlacement(BodyId id, const Placement& p);
    void SetBox(BodyId id, const Vec3& centre, const Vec3& size);
    void SetTrigger(BodyId id, bool trigger);
    void SetKind(BodyId id, BodyKind kind);
    void SetLayer(BodyId id, int layer);
    void SetOwner(BodyId id, const void* owner);
    bool IsTrigger(BodyId id) const;
    // Nearest point of the shape's surface or inside to a world position; a point inside a box is
    // its own answer, a mesh answers with a point on its nearest triangle.
    Vec3 ClosestPoint(BodyId id, const Vec3& worldPoint) const;

    // Rigid bodies.
    Placement GetPlacement(BodyId id) const;  // scale as given at creation
    void SetRigidPlacement(BodyId id, const Vec3& position, const Quat& rotation);
    Vec3 GetVelocity(BodyId id) const;
    void SetVelocity(BodyId id, const Vec3& v);
    Vec3 GetAngularVelocity(BodyId id) const;  // radians per second
    void SetAngularVelocity(BodyId id, const Vec3& w);
    void SetUseGravity(BodyId id, bool on);
    void SetMassAndDrag(BodyId id, float mass, float drag, float angularDrag);
    // A continuous torque for the next step only.
    void AddTorque(BodyId id, const Vec3& torque);

    void SetGravity(const Vec3& g);
    Vec3 gravity() const;
    // Whether bodies on layers a and b may touch; changes apply to pairs met afterwards. A layer
    // outside 0..31 throws std::out_of_range.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One step of dt seconds; dt <= 0 does nothing.
    void Step(float dt);
    // Contacts begun in the last step, ordered by creation of a, then of b.
    const std::vector<TriggerContact>& enteredContacts() const;
    // Whether two collider bodies overlapped at the end of the last step (trigger pairs only).
    bool Touching(BodyId a, BodyId b) const;
    std::size_t bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
