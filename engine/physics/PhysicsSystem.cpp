/*
 * Runs a fixed step of physics: it copies object state into the bodies, steps Bullet, writes
 * simulated motion back and then calls the trigger handlers. Joining and leaving only mark
 * attachments dirty, and Reattach later works out which rigid body holds which collider. The lists
 * hold plain pointers and each item remembers its slot, so components must remove themselves
 * before they die.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& list, T& item) {
    item.slot_ = list.size();
    list.push_back(&item);
}

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
    // The last item fills the gap, so removal takes constant time but does not keep the list's
    // order. The check turns removal of an unlisted item into a no-op.
    std::size_t i = item.slot_;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->slot_ = i;
    list.pop_back();
}

PhysicsSystem::PhysicsSystem(World&) {}

PhysicsSystem::~PhysicsSystem() {
    // Components outliving the world's physics must not reach back into it.
    for (Collider* c : colliders_) c->system_ = nullptr, c->body_ = {};
    for (Rigidbody* r : rigidbodies_) r->system_ = nullptr, r->body_ = {};
}

void PhysicsSystem::Add(Collider& c) {
    AddTo(colliders_, c);
    attachDirty_ = true;
}

void PhysicsSystem::Remove(Collider& c) {
    RemoveFrom(colliders_, c);
    attachDirty_ = true;
}

void PhysicsSystem::Add(Rigidbody& r) {
    AddTo(rigidbodies_, r);
    attachDirty_ = true;
}

void PhysicsSystem::Remove(Rigidbody& r) {
    RemoveFrom(rigidbodies_, r);
    attachDirty_ = true;
}

// Works out afresh which rigid body holds each collider. Physics is told only where kind or owner
// differs from what was last applied, because such a change takes the body out of the Bullet world
// and back in.
void PhysicsSystem::Reattach() {
    attachDirty_ = false;
    for (Rigidbody* r : rigidbodies_) r->attached_.clear();
    for (Collider* c : colliders_) {
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && rb->system_ != this) rb = nullptr;  // disabled bodies hold nothing
        if (rb && c->body_) rb->attached_.push_back(c->body_);
        BodyKind kind = rb ? BodyKind::Kinematic : BodyKind::Static;
        const void* owner = rb ? static_cast<const void*>(&rb->object()) : &c->object();
        if (!c->body_) continue;
        if (kind != c->appliedKind_) physics_.SetKind(c->body_, kind);
        if (owner != c->appliedOwner_) physics_.SetOwner(c->body_, owner);
        c->appliedKind_ = kind;
        c->appliedOwner_ = owner;
    }
}

void PhysicsSystem::FixedStep(World& world, float dt) {
    if (attachDirty_) Reattach();
    // A snapshot: a collider given a new shape leaves and rejoins the list. Kept between steps
    // so the fixed step does not allocate.
    stepColliders_.assign(colliders_.begin(), colliders_.end());
    for (Collider* c : stepColliders_) {
        if (c->system_ != this) continue;
        c->SyncShape(physics_);
        if (!c->body_) continue;
        const Object& o = c->object();
        physics_.SetPlacement(c->body_, c->CurrentPlacement());
        if (c->isTrigger != c->appliedTrigger_) physics_.SetTrigger(c->body_, c->isTrigger);
        if (o.layer() != c->appliedLayer_) physics_.SetLayer(c->body_, o.layer());
        c->appliedTrigger_ = c->isTrigger;
        c->appliedLayer_ = o.layer();
    }
    // A collider rebuilt in the loop has a new body id and has set the flag again; the attached
    // lists must hold that id before SyncBefore runs.
    if (attachDirty_) Reattach();
    for (Rigidbody* r : rigidbodies_) r->SyncBefore();

    physics_.Step(dt);

    for (Rigidbody* r : rigidbodies_) r->SyncAfter();
    Dispatch(world);
}

void PhysicsSystem::Dispatch(World& world) {
    struct Hit {
        Ref<Collider> a, b;
    };
    // Copied out as Refs because a handler may remove a body, which erases entries from the list
    // being read here.
    std::vector<Hit> hits;
    for (const TriggerContact& c : physics_.enteredContacts())
        hits.push_back({static_cast<Collider*>(c.userA), static_cast<Collider*>(c.userB)});

    auto live = [](const Ref<Collider>& c) { return c && c->inPhysics(); };
    auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!live(self) || !live(other)) return;
        Ref<Object> object(&self->object());
        // The count is read again on each pass, since a handler may add or remove components, and
        // the object is tested in case it was destroyed.
        for (std::size_t i = 0; object && i < object->componentCount(); ++i) {
            Ref<Component> c(object->component(i));
            if (!c->isActiveAndEnabled()) continue;
            world.RunGuarded(c.get(), "OnTriggerEntered", [&] { c->OnTriggerEntered(*other); });
            // A handler may have switched either side off: stop before calling anyone else.
            if (!live(self) || !live(other)) return;
        }
    };
    for (const Hit& h : hits) {
        deliver(h.a, h.b);
        deliver(h.b, h.a);
    }
}

}  // namespace engine
