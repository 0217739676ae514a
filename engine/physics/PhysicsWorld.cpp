/*
 * Wraps a Bullet dynamics world behind ids that stop working once their body is removed. Colliders
 * are plain collision objects placed from outside; a rigid body is a separate simulated object
 * whose compound shape borrows the shapes of its solid colliders, so changes to those shapes must
 * rebuild it. ShouldPair decides which bodies may meet, by owner, layer, kind and trigger flag.
 * Step advances Bullet, gathers the overlapping trigger pairs and compares them with the previous
 * step's to find those that have just begun.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The Quat constructor takes w first, while Bullet takes it last.
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Upper limit for a box's collision margin; ShapeBox uses less for thin boxes.
constexpr float kBoxMargin = 0.04f;
// The quantised tree packs a triangle index into 21 bits.
constexpr std::size_t kQuantisedTriangleLimit = std::size_t{1} << 21;

// Turns a drag rate into Bullet's damping, the share of velocity lost per second. Bullet scales
// velocity by (1 - damping)^dt, so the result is exp(-drag * dt) whatever the step length. Drag 1
// gives a damping of about 0.632, and after half a second about 0.607 of the velocity is left.
// Negative drag counts as 0.
float DampingFor(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

// Each world's own number, carried by its ids.
std::uint32_t NextWorldNumber() {
    static std::uint32_t next = 0;
    return ++next;
}

// The layer table throws on a bad layer, where bodies clamp theirs: an index outside the range
// would read past layerMasks.
void CheckLayers(int a, int b) {
    for (int layer : {a, b})
        if (layer < 0 || layer >= PhysicsWorld::kLayers)
            throw std::out_of_range("physics layer " + std::to_string(layer) + " is not 0 to 31");
}

std::string Show(BodyId id) {
    return "physics body id {index " + std::to_string(id.index) + ", generation " +
           std::to_string(id.generation) + ", world " + std::to_string(id.world) + "}";
}

}  // namespace

// Member order matters here. The Bullet world is declared after the configuration, dispatcher,
// broadphase and solver it points to, and the bodies after the world, so destruction runs from
// users to the things they use.
struct PhysicsWorld::Impl {
    // Bullet reads the vertices and indices in place and copies neither. The mesh must outlive the
    // array and the array the tree, which the reverse destruction order of these members provides.
    struct MeshShape {
        std::shared_ptr<const CollisionMesh> mesh;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> bvh;
    };

    // One slot, holding either a collider or a rigid body and reused after removal. References to
    // a Body end when the vector grows, but the Bullet objects and shapes live on the heap and
    // keep their addresses. The order of mesh, shape and object makes each go before what it
    // points to.
    struct Body {
        // Raised at each removal, so ids handed out for the slot's earlier bodies no longer match.
        std::uint32_t generation = 1;
        bool used = false;
        // Creation number. Unlike the slot index it is not reused, so it can order bodies by age
        // and key the touching pairs.
        std::uint64_t serial = 0;
        bool rigid = false;
        BodyKind kind = BodyKind::Static;
        bool trigger = false;
        int layer = 0;
        const void* owner = nullptr;
        void* user = nullptr;
        Vec3 centre{0}, size{0};  // box, in the owner's unscaled space
        Placement placement;
        std::unique_ptr<MeshShape> mesh;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // a btRigidBody for rigid bodies
        // Rigid bodies: the colliders shaping them, and their settings.
        std::vector<BodyId> colliders;
        RigidBodyDef rigidDef;

        // Call it only when rigid is set: the cast is unchecked, and a collider's object is a
        // plain btCollisionObject.
        btRigidBody* rigidBody() const { return static_cast<btRigidBody*>(object.get()); }
    };

    // Bullet asks this callback when the bounds of two objects begin to overlap. It replaces the
    // built-in group and mask test.
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(impl->BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                                    impl->BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
        }
    };

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // serials, lower first
    struct Pair {
        BodyId a, b;
    };

    // Bullet's default pools hold 4,096 contacts and pair algorithms up front (3.6 MB, all of it
    // touched); a station has a few dozen pairs at once, and pools spill over to the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    Vec3 gravity{0, -9.81f, 0};
    // Bit y of entry x is set when layers x and y may meet. The table is kept symmetric, so
    // testing one direction is enough.
    std::uint32_t layerMasks[kLayers];

    const std::uint32_t number = NextWorldNumber();
    std::vector<Body> bodies;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextSerial = 1;
    // Trigger pairs that overlapped after the last step. Being ordered by serial, the map also
    // puts new contacts in the order their colliders were made.
    std::map<PairKey, Pair> touching;
    std::vector<TriggerContact> entered;

    Impl() {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        // Static bodies sleep and get their bounds refreshed only when they move.
        world.setForceUpdateAllAabbs(false);
        std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
    }

    ~Impl() {
        // Bullet holds raw pointers to the objects, so they leave the world before the members are
        // destroyed.
        for (auto& b : bodies)
            if (b.used) RemoveFromWorld(b);
    }

    // Returns null for an id that is empty, out of range, from another world or stale. If slot 3
    // is removed at generation 1, its next body has generation 2, and the old id finds nothing
    // although the slot is in use.
    Body* Get(BodyId id) {
        if (!id || id.world != number || id.index >= bodies.size()) return nullptr;
        Body& b = bodies[id.index];
        return b.used && b.generation == id.generation ? &b : nullptr;
    }
    const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
    enum class Kind { Any, Collider, Rigid };
    // The body of a live id, else a clear failure: a stale id must never reach Bullet.
    Body& At(BodyId id, Kind kind = Kind::Any) {
        Body* b = Get(id);
        if (!b) {
            if (!id) throw std::logic_error("no physics body: an empty id");
            if (id.world != number)
                throw std::logic_error(Show(id) + " belongs to another physics world (this is world " +
                                       std::to_string(number) + ")");
            throw std::logic_error(Show(id) + " is stale: its body was removed");
        }
        if (kind == Kind::Rigid && !b->rigid)
            throw std::logic_error(Show(id) + " is a collider, not a rigid body");
        if (kind == Kind::Collider && b->rigid)
            throw std::logic_error(Show(id) + " is a rigid body, not a collider");
        return *b;
    }
    // The user index is the slot number. A stored Body pointer would dangle once the vector grows.
    // It must be set before the object enters the world, since the pair filter can call this
    // during insertion.
    Body* BodyOf(const btCollisionObject* o) { return &bodies[static_cast<std::size_t>(o->getUserIndex())]; }
    // Finds the index from the address, so b must be an element of bodies and not a copy.
    BodyId IdOf(const Body& b) const {
        return {static_cast<std::uint32_t>(&b - bodies.data()), b.generation, number};
    }

    // Sorts out pairs before any contact work is done. A kinematic solid and a static trigger pair
    // up, two solid colliders do not, and a rigid body pairs with solid colliders and other rigid
    // bodies of a different owner.
    bool ShouldPair(const Body* a, const Body* b) const {
        // Two null owners do not count as the same owner, so ownerless bodies can still meet.
        if (a->owner && a->owner == b->owner) return false;
        if (!(layerMasks[a->layer] & (1u << b->layer))) return false;
        if (a->rigid || b->rigid) {
            // Rigid bodies only meet solid shapes; triggers are seen through their colliders.
            const Body* other = a->rigid ? b : a;
            const Body* r = a->rigid ? a : b;
            // Without solid colliders a rigid body has nothing to hit. RebuildRigidShape takes the
            // body out and back in, so this test is asked again when the shape changes.
            if (r->rigidBody()->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return false;
            return other->rigid || !other->trigger;
        }
        if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
        // Solid colliders do not meet on their own account; solid contact goes through the
        // compound shape of a rigid body.
        return a->trigger || b->trigger;
    }

    // Leaves out contacts that involve a rigid body, so Step neither clears them nor reports them
    // as trigger events.
    bool IsTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
        const Body* a = BodyOf(o0);
        const Body* b = BodyOf(o1);
        return !a->rigid && !b->rigid && (a->trigger || b->trigger);
    }

    // Reuses the slot freed last, or adds one. Adding may move the whole vector, so take no Body
    // reference before this call and use it after.
    Body& NewBody() {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(bodies.size());
            bodies.emplace_back();
        }
        Body& b = bodies[index];
        b.used = true;
        b.serial = nextSerial++;
        return b;
    }

    void ApplyFlags(Body& b) {
        btCollisionObject* o = b.object.get();
        // Only these three flags are replaced; whatever else Bullet keeps in the word survives.
        int flags = o->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Bullet skips a pair when both objects sleep, so moving kinds stay awake to be tested
        // against sleeping static ones. The forced call is needed because setActivationState does
        // not leave DISABLE_DEACTIVATION, which would block a change from kinematic to static.
        o->forceActivationState(b.kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }

    // Group and mask are -1, all bits set, because the filter callback makes the decision instead.
    void AddToWorld(Body& b) {
        if (b.rigid)
            world.addRigidBody(b.rigidBody(), -1, -1);
        else
            world.addCollisionObject(b.object.get(), -1, -1);
        world.updateSingleAabb(b.object.get());
    }

    void RemoveFromWorld(Body& b) {
        if (b.rigid)
            world.removeRigidBody(b.rigidBody());
        else
            world.removeCollisionObject(b.object.get());
    }

    // Pairs are filtered when they form: a body whose pairing rules change goes out and back in.
    void Refilter(Body& b) {
        RemoveFromWorld(b);
        AddToWorld(b);
    }

    btTransform ColliderTransform(const Body& b) const {
        const Placement& p = b.placement;
        Vec3 origin = p.position;
        // The centre is scaled first, then rotated with the object. Without rotation, position x
        // 10, scale 2 and centre x 1 put the box at x 12. A mesh needs no offset, as its vertices
        // already lie in the object's space.
        if (!b.mesh) origin += p.rotation * (p.scale * b.centre);
        return btTransform(ToBt(p.rotation), ToBt(origin));
    }

    void ShapeBox(Body& b) {
        auto* box = static_cast<btBoxShape*>(b.shape.get());
        // The absolute value keeps extents positive when an object is mirrored by a negative
        // scale.
        Vec3 half = glm::abs(b.size * b.placement.scale) * 0.5f;
        // At most half the smallest half extent, so the core left inside the margin does not turn
        // negative. Size (1, 1, 0.1) at scale 1 has half extents (0.5, 0.5, 0.05), a margin of
        // 0.025 and a core of (0.475, 0.475, 0.025).
        float margin = std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f);
        // The margin goes first: btBoxShape's setMargin adjusts the stored dimensions to keep the
        // outer size, and would shift a core set before it.
        box->setMargin(margin);
        box->setImplicitShapeDimensions(ToBt(half - Vec3(margin)));
    }

    void ShapeFromPlacement(Body& b) {
        if (b.mesh)
            b.shape->setLocalScaling(ToBt(b.placement.scale));
        else
            ShapeBox(b);
    }

    // Compounds keep raw pointers to collider shapes and offsets fixed when they were built. Call
    // this after a collider's shape, size or trigger flag changes, or after its removal; it scans
    // all slots.
    void RefreshRigidUsers(BodyId collider) {
        for (auto& r : bodies)
            if (r.used && r.rigid &&
                std::find(r.colliders.begin(), r.colliders.end(), collider) != r.colliders.end())
                RebuildRigidShape(r);
    }

    // Shared ending of AddBox and AddMesh, which must have set the shape and, for a box, its
    // centre and size. The shape, user index, transform and flags are all in place before
    // AddToWorld, because pairs can form during insertion.
    BodyId AddCollider(const ColliderDef& def, Body& b) {
        b.kind = def.kind;
        b.trigger = def.trigger;
        b.layer = std::clamp(def.layer, 0, kLayers - 1);
        b.owner = def.owner;
        b.user = def.user;
        b.placement = def.placement;
        ShapeFromPlacement(b);
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.shape.get());
        b.object->setUserIndex(static_cast<int>(IdOf(b).index));
        b.object->setWorldTransform(ColliderTransform(b));
        ApplyFlags(b);
        AddToWorld(b);
        return IdOf(b);
    }

    // Inertia of the box around all colliders, in the rigid body's frame.
    btVector3 BoundsInertia(const Body& r, float mass, const btTransform& bodyInverse) {
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        bool any = false;
        for (BodyId id : r.colliders) {
            const Body* c = Get(id);
            // Trigger colliders count towards the bounds here, although the compound shape leaves
            // them out.
            if (!c) continue;
            btVector3 cl, ch;
            c->shape->getAabb(bodyInverse * c->object->getWorldTransform(), cl, ch);
            if (!any) lo = cl, hi = ch, any = true;
            lo.setMin(cl);
            hi.setMax(ch);
        }
        // A body without colliders gets the inertia of a unit cube. Bullet takes zero inertia to
        // mean that the body cannot turn.
        btVector3 e = any ? hi - lo : btVector3(1, 1, 1);
        float x2 = e.x() * e.x(), y2 = e.y() * e.y(), z2 = e.z() * e.z();
        // Formula for a solid box. Mass 12 and edges 1, 2 and 3 give (4 + 9, 1 + 9, 1 + 4) = (13,
        // 10, 5).
        return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
    }

    // Builds the compound from where the colliders stand now relative to the body, so both
    // transforms must be current. It then renews the mass, inertia and gravity that go with the
    // shape.
    void RebuildRigidShape(Body& r) {
        btRigidBody* body = r.rigidBody();
        btTransform inverse = body->getWorldTransform().inverse();
        auto compound = std::make_unique<btCompoundShape>();
        for (BodyId id : r.colliders) {
            Body* c = Get(id);
            // Ids of removed colliders stay in the list and are skipped here; triggers are skipped
            // because they must not push anything.
            if (!c || c->trigger) continue;
            compound->addChildShape(inverse * c->object->getWorldTransform(), c->shape.get());
        }
        std::unique_ptr<btCollisionShape> shape;
        if (compound->getNumChildShapes() > 0)
            shape = std::move(compound);
        else
            shape = std::make_unique<btEmptyShape>();
        // Bullet treats mass 0 as a static body, so a small floor keeps this one simulated.
        float mass = std::max(r.rigidDef.mass, 1e-4f);
        btVector3 inertia = BoundsInertia(r, mass, inverse);
        // The body leaves the world before its shape changes, which drops pairs and contacts made
        // with the old one. The new shape is set before the assignment to r.shape frees the old.
        RemoveFromWorld(r);
        body->setCollisionShape(shape.get());
        r.shape = std::move(shape);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
        AddToWorld(r);
        // Bullet stores gravity as a force worked out from the mass, so this follows setMassProps.
        // It is also where a new body first gets its gravity.
        ApplyGravity(r);
    }

    void ApplyGravity(Body& r) {
        r.rigidBody()->setGravity(r.rigidDef.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    void CollectTouching(std::map<PairKey, Pair>& out) {
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (!IsTriggerPair(m->getBody0(), m->getBody1())) continue;
            // Bullet also keeps points for shapes that are merely close; only a negative distance
            // is an overlap.
            bool overlap = false;
            for (int k = 0; k < m->getNumContacts() && !overlap; ++k)
                overlap = m->getContactPoint(k).getDistance() < 0;
            if (!overlap) continue;
            Body* a = BodyOf(m->getBody0());
            Body* b = BodyOf(m->getBody1());
            // Lower serial first gives a pair one key whichever way round Bullet lists it, so
            // repeated manifolds fall together.
            if (a->serial > b->serial) std::swap(a, b);
            out[{a->serial, b->serial}] = {IdOf(*a), IdOf(*b)};
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::AddBox(const ColliderDef& def, const Vec3& centre, const Vec3& size) {
    Impl::Body& b = impl_->NewBody();
    b.centre = centre;
    b.size = size;
    // These extents last only until AddCollider calls ShapeBox with the real size and scale.
    b.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    return impl_->AddCollider(def, b);
}

BodyId PhysicsWorld::AddMesh(const ColliderDef& def, std::shared_ptr<const CollisionMesh> mesh) {
    // Refused before a slot is taken, so a failed call leaves nothing to undo.
    if (!mesh || mesh->triangleCount() == 0 || !mesh->valid()) return {};
    auto shape = std::make_unique<Impl::MeshShape>();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_indexType = PHY_INTEGER;
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_vertexType = PHY_FLOAT;
    shape->array = std::make_unique<btTriangleIndexVertexArray>();
    shape->array->addIndexedMesh(part, PHY_INTEGER);
    // At 2,097,152 triangles and above the tree is built without quantisation.
    bool quantised = mesh->triangleCount() < kQuantisedTriangleLimit;
    shape->bvh = std::make_unique<btBvhTriangleMeshShape>(shape->array.get(), quantised);
    // Moving the pointer leaves the vertex and index buffers where they are, so the addresses
    // given to Bullet still hold.
    shape->mesh = std::move(mesh);

    Impl::Body& b = impl_->NewBody();
    b.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shape->bvh.get(), btVector3(1, 1, 1));
    b.mesh = std::move(shape);
    return impl_->AddCollider(def, b);
}

BodyId PhysicsWorld::AddRigidBody(const RigidBodyDef& def, std::span<const BodyId> colliders) {
    Impl::Body& r = impl_->NewBody();
    r.rigid = true;
    r.layer = std::clamp(def.layer, 0, kLayers - 1);
    r.owner = def.owner;
    r.placement = def.placement;
    r.rigidDef = def;
    r.colliders.assign(colliders.begin(), colliders.end());
    r.shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(def.mass, 1e-4f), nullptr, r.shape.get());
    info.m_startWorldTransform = btTransform(ToBt(def.placement.rotation), ToBt(def.placement.position));
    info.m_linearDamping = DampingFor(def.drag);
    info.m_angularDamping = DampingFor(def.angularDrag);
    auto body = std::make_unique<btRigidBody>(info);
    // Without this flag Bullet would overwrite the body's own gravity with the world's, both on
    // insertion and on a change of world gravity, and useGravity would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setUserIndex(static_cast<int>(impl_->IdOf(r).index));
    r.object = std::move(body);
    // Inserted with an empty shape first, because RebuildRigidShape begins by taking the body out
    // of the world.
    impl_->AddToWorld(r);
    impl_->RebuildRigidShape(r);
    r.rigidBody()->forceActivationState(DISABLE_DEACTIVATION);
    return impl_->IdOf(r);
}

// Frees the slot for reuse; an empty or stale id does nothing. The pairs and unread contacts of
// the body vanish with it, so enteredContacts does not name a removed body.
void PhysicsWorld::Remove(BodyId id) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    std::uint64_t serial = b->serial;
    std::erase_if(impl_->touching,
                  [&](const auto& kv) { return kv.first.first == serial || kv.first.second == serial; });
    std::erase_if(impl_->entered, [&](const TriggerContact& c) { return c.a == id || c.b == id; });
    impl_->RemoveFromWorld(*b);
    // Read now, since the flag is reset below.
    bool wasCollider = !b->rigid;
    // The object goes first, then its shape, then the mesh data under the shape: users before what
    // they point to.
    b->object.reset();
    b->shape.reset();
    b->mesh.reset();
    b->colliders.clear();
    b->used = false;
    b->rigid = false;
    b->trigger = false;
    b->kind = BodyKind::Static;
    b->owner = nullptr;
    b->user = nullptr;
    ++b->generation;
    impl_->freeSlots.push_back(id.index);
    // Comes after the generation was raised: the id is stale by now, so the rebuilt compounds
    // leave this collider out and drop their pointer to the freed shape.
    if (wasCollider) impl_->RefreshRigidUsers(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }

void PhysicsWorld::SetPlacement(BodyId id, const Placement& p) {
    Impl::Body& b = impl_->At(id, Impl::Kind::Collider);
    bool scaled = p.scale != b.placement.scale;
    // An object at rest stops here, which keeps the call at every step cheap.
    if (!scaled && p.position == b.placement.position && p.rotation == b.placement.rotation) return;
    b.placement = p;
    if (scaled) impl_->ShapeFromPlacement(b);
    b.object->setWorldTransform(impl_->ColliderTransform(b));
    // Automatic refreshing of bounds is off for sleeping bodies, so a moved static collider needs
    // this to be found at its new place.
    impl_->world.updateSingleAabb(b.object.get());
    // Only a change of scale rebuilds compounds; a plain move leaves their child offsets as last
    // built.
    if (scaled) impl_->RefreshRigidUsers(id);
}

void PhysicsWorld::SetBox(BodyId id, const Vec3& centre, const Vec3& size) {
    Impl::Body& b = impl_->At(id);
    // Silently ignores meshes and rigid bodies, whose shapes are not boxes to resize.
    if (b.mesh || b.rigid) return;
    b.centre = centre;
    b.size = size;
    impl_->ShapeBox(b);
    b.object->setWorldTransform(impl_->ColliderTransform(b));
    impl_->world.updateSingleAabb(b.object.get());
    impl_->RefreshRigidUsers(id);
}

void PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
    Impl::Body& b = impl_->At(id);
    if (b.rigid || b.trigger == trigger) return;
    b.trigger = trigger;
    impl_->ApplyFlags(b);
    impl_->Refilter(b);
    // A solid collider is part of its rigid body's compound and a trigger is not, so the flag
    // changes that shape too.
    impl_->RefreshRigidUsers(id);
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
    Impl::Body& b = impl_->At(id);
    if (b.rigid || b.kind == kind) return;
    b.kind = kind;
    impl_->ApplyFlags(b);
    impl_->Refilter(b);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    Impl::Body& b = impl_->At(id);
    // Clamped because the layer indexes layerMasks and sets a shift width in ShouldPair.
    layer = std::clamp(layer, 0, kLayers - 1);
    if (b.layer == layer) return;
    b.layer = layer;
    impl_->Refilter(b);
}

void PhysicsWorld::SetOwner(BodyId id, const void* owner) {
    Impl::Body& b = impl_->At(id);
    if (b.owner == owner) return;
    b.owner = owner;
    impl_->Refilter(b);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->trigger;
}

namespace {

// Nearest point over the triangles handed in, in the shape's scaled local space.
struct NearestTriangle : btTriangleCallback {
    btVector3 point;
    btVector3 best{0, 0, 0};
    btScalar bestDist2 = std::numeric_limits<btScalar>::infinity();
    btVoronoiSimplexSolver solver;

    explicit NearestTriangle(const btVector3& p) : point(p) {}

    // Bullet calls this for each candidate triangle. Squared distances are compared to save the
    // root, and on a tie the earlier triangle stays.
    void processTriangle(btVector3* t, int, int) override {
        btSubSimplexClosestResult r;
        solver.closestPtPointTriangle(point, t[0], t[1], t[2], r);
        btScalar d2 = (r.m_closestPointOnSimplex - point).length2();
        if (d2 < bestDist2) bestDist2 = d2, best = r.m_closestPointOnSimplex;
    }
};

}  // namespace

Vec3 PhysicsWorld::ClosestPoint(BodyId id, const Vec3& worldPoint) const {
    const Impl::Body& b = impl_->At(id);
    if (b.rigid) return worldPoint;
    const btTransform& t = b.object->getWorldTransform();
    // Undoes position and rotation only; scale is already part of the shape.
    btVector3 local = t.invXform(ToBt(worldPoint));
    if (!b.mesh) {
        auto* box = static_cast<const btBoxShape*>(b.shape.get());
        btVector3 half = box->getHalfExtentsWithMargin();
        // Clamping leaves a point inside the box unchanged, so it is its own nearest point.
        btVector3 clamped(std::clamp(local.x(), -half.x(), half.x()),
                          std::clamp(local.y(), -half.y(), half.y()),
                          std::clamp(local.z(), -half.z(), half.z()));
        return FromBt(t * clamped);
    }
    // Grow a cube around the point until it holds a triangle; once the nearest one found lies
    // within the cube, no triangle outside it can be nearer.
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    // The box diagonal plus the distance to its centre: a cube of this half size around the point
    // holds the whole mesh, so the search can end there.
    btScalar reach = (hi - lo).length() + (local - (lo + hi) * 0.5f).length();
    // Starts at 1 unit, or at a thousandth of the reach for far points, to limit the number of
    // passes.
    btScalar r = std::max<btScalar>(1, reach * 1e-3f);
    NearestTriangle nearest(local);
    for (;;) {
        btVector3 e(r, r, r);
        nearest.bestDist2 = std::numeric_limits<btScalar>::infinity();
        static_cast<const btConcaveShape*>(b.shape.get())
            ->processAllTriangles(&nearest, local - e, local + e);
        if (nearest.bestDist2 <= r * r || r >= reach) break;
        // After a find outside the safe radius, the next cube just covers that distance. With r =
        // 1 a triangle near a corner may lie at 1.5; the next r is about 1.5015, and 2.25 <= r * r
        // ends the search. If nothing was found, r grows fourfold up to reach.
        r = std::isfinite(nearest.bestDist2) ? std::sqrt(nearest.bestDist2) * 1.001f + 1e-6f
                                             : std::min(r * 4, reach);
    }
    return FromBt(t * nearest.best);
}

Placement PhysicsWorld::GetPlacement(BodyId id) const {
    const Impl::Body& b = impl_->At(id);
    const btTransform& t = b.object->getWorldTransform();
    // For a box the position is that of its offset centre, not of the object. Bullet transforms
    // carry no scale, so the stored one is returned.
    return {FromBt(t.getOrigin()), FromBt(t.getRotation()), b.placement.scale};
}

// Velocities are left alone, so a teleported body goes on moving as before.
void PhysicsWorld::SetRigidPlacement(BodyId id, const Vec3& position, const Quat& rotation) {
    Impl::Body& b = impl_->At(id, Impl::Kind::Rigid);
    b.object->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    impl_->world.updateSingleAabb(b.object.get());
}

Vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    return FromBt(impl_->At(id, Impl::Kind::Rigid).rigidBody()->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, const Vec3& v) {
    impl_->At(id, Impl::Kind::Rigid).rigidBody()->setLinearVelocity(ToBt(v));
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return FromBt(impl_->At(id, Impl::Kind::Rigid).rigidBody()->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& w) {
    impl_->At(id, Impl::Kind::Rigid).rigidBody()->setAngularVelocity(ToBt(w));
}

void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
    Impl::Body& b = impl_->At(id, Impl::Kind::Rigid);
    b.rigidDef.useGravity = on;
    impl_->ApplyGravity(b);
}

void PhysicsWorld::SetMassAndDrag(BodyId id, float mass, float drag, float angularDrag) {
    Impl::Body& b = impl_->At(id, Impl::Kind::Rigid);
    b.rigidDef.mass = mass;
    b.rigidDef.drag = drag;
    b.rigidDef.angularDrag = angularDrag;
    b.rigidBody()->setDamping(DampingFor(drag), DampingFor(angularDrag));
    // Inertia grows with mass, so it has to be worked out again.
    impl_->RebuildRigidShape(b);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque) {
    // Bullet clears accumulated forces after every step.
    impl_->At(id, Impl::Kind::Rigid).rigidBody()->applyTorque(ToBt(torque));
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Rigid bodies ignore the world's gravity, so the new value is handed to each in turn.
    for (auto& b : impl_->bodies)
        if (b.used && b.rigid) impl_->ApplyGravity(b);
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    CheckLayers(a, b);
    // Written in both directions, because ShouldPair looks up only one of them.
    auto set = [&](int x, int y) {
        if (collide)
            impl_->layerMasks[x] |= 1u << y;
        else
            impl_->layerMasks[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    CheckLayers(a, b);
    return impl_->layerMasks[a] & (1u << b);
}

void PhysicsWorld::Step(float dt) {
    // Cleared even when no time passes, so old contacts are not dispatched twice.
    impl_->entered.clear();
    // Written this way round so that a NaN also returns.
    if (!(dt > 0)) return;
    // Contact points outlive the overlap by a step or two; trigger pairs start each step afresh.
    auto& d = impl_->dispatcher;
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (impl_->IsTriggerPair(m->getBody0(), m->getBody1())) m->clearManifold();
    }
    // With zero substeps Bullet takes one step of dt itself and carries no leftover time over to
    // the next call.
    impl_->world.stepSimulation(dt, 0, dt);

    std::map<Impl::PairKey, Impl::Pair> now;
    impl_->CollectTouching(now);
    for (const auto& [key, pair] : now) {
        // Only pairs absent after the last step are new. If 1-4 touched before and now 1-4 and 2-3
        // touch, only 2-3 is reported. A pair that separates drops out and can enter again.
        if (impl_->touching.count(key)) continue;
        impl_->entered.push_back({pair.a, pair.b, impl_->Get(pair.a)->user, impl_->Get(pair.b)->user});
    }
    impl_->touching = std::move(now);
}

const std::vector<TriggerContact>& PhysicsWorld::enteredContacts() const { return impl_->entered; }

// Answers from the last step, not from current placements. The order of the ids does not matter,
// and a stale id gives false.
bool PhysicsWorld::Touching(BodyId a, BodyId b) const {
    const Impl::Body* x = impl_->Get(a);
    const Impl::Body* y = impl_->Get(b);
    if (!x || !y) return false;
    if (x->serial > y->serial) std::swap(x, y);
    return impl_->touching.count({x->serial, y->serial}) > 0;
}

// Freed slots stay in the vector and are subtracted; rigid bodies count along with colliders.
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size() - impl_->freeSlots.size(); }

}  // namespace engine
