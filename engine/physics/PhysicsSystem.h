#pragma once
// The world's physics: owns the Bullet world, keeps colliders and rigid bodies in step with
// their objects, and runs in the core's fixed steps of game time (none while time stands
// still). Each step:
//   1. colliders take their object's world placement, trigger flag, layer and shape;
//   2. rigid bodies are handed to physics, taken back, or teleported where game code moved them;
//   3. Bullet steps;
//   4. simulated rigid bodies place their objects;
//   5. trigger contacts begun in the step are dispatched, in the order their colliders were
//      made: first to the components of the earlier collider's object, then to the other's.

#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsSystem final : public Subsystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsWorld& physics() { return physics_; }
    const PhysicsWorld& physics() const { return physics_; }

    void FixedStep(World& world, float dt) override;

    // Called by the components when they become enabled or stop being so.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& r);
    void Remove(Rigidbody& r);

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);
    void Reattach();
    void Dispatch(World& world);

    PhysicsWorld physics_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider*> stepColliders_;
    bool attachDirty_ = false;
};

}  // namespace engine
