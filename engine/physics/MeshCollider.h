#pragma once
// A collider with the exact shape of a triangle mesh (any size, 32-bit indices), in the
// object's local space and scaled with it. Meshes are shared, never copied: clones of a
// template use the same triangles. Two mesh colliders never touch each other.

#include <memory>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

// In files: {"vertices": [[x, y, z], ...], "indices": [0, 1, 2, ...]}, or null.
template <>
struct FieldTraits<CollisionMeshPtr> {
    static void Load(CollisionMeshPtr& v, const Json& j, const LoadContext& ctx);
    static void Copy(CollisionMeshPtr& dst, const CollisionMeshPtr& src, const CloneContext&) { dst = src; }
    static Json Dump(const CollisionMeshPtr& v);
};

class MeshCollider final : public Collider {
public:
    STARLANE_COMPONENT(MeshCollider);

    CollisionMeshPtr mesh;

    // Takes effect at once when the collider is in physics, else when it is enabled.
    void SetMesh(CollisionMeshPtr m);

    static void Describe(ComponentType<MeshCollider>& t) {
        DescribeCollider(t);
        t.field("mesh", &MeshCollider::mesh);
    }

protected:
    BodyId CreateBody(PhysicsWorld& world, const ColliderDef& def) override;
    void SyncShape(PhysicsWorld& world) override;

private:
    CollisionMeshPtr appliedMesh_;
};

}  // namespace engine
