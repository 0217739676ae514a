/*
 * Loads triangle meshes from JSON and keeps the physics body matched to the mesh pointer. A
 * changed pointer leads to a full rebuild, either at once through SetMesh or at the next step
 * through SyncShape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void FieldTraits<CollisionMeshPtr>::Load(CollisionMeshPtr& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object() || !j.contains("vertices") || !j.contains("indices"))
        ctx.Fail("expected {\"vertices\": [...], \"indices\": [...]}");
    auto m = std::make_shared<CollisionMesh>();
    // The copied context lets each inner list be named in messages while ctx keeps the outer
    // field.
    LoadContext part = ctx;
    part.field = ctx.field + ".vertices";
    FieldTraits<std::vector<Vec3>>::Load(m->vertices, j["vertices"], part);
    part.field = ctx.field + ".indices";
    FieldTraits<std::vector<std::uint32_t>>::Load(m->indices, j["indices"], part);
    if (!m->valid()) ctx.Fail("indices must come in threes and name existing vertices");
    v = std::move(m);
}

Json FieldTraits<CollisionMeshPtr>::Dump(const CollisionMeshPtr& v) {
    if (!v) return nullptr;
    return Json{{"vertices", v->vertices.size()}, {"triangles", v->triangleCount()}};
}

void MeshCollider::SetMesh(CollisionMeshPtr m) {
    mesh = std::move(m);
    Rebuild();  // nothing while out of physics: enabling makes the body
}

BodyId MeshCollider::CreateBody(PhysicsWorld& world, const ColliderDef& def) {
    // Recorded even when no body results, so SyncShape does not retry the same mesh at every step.
    appliedMesh_ = mesh;
    if (!mesh) return {};
    BodyId id = world.AddMesh(def, mesh);
    if (!id) Log::Error("MeshCollider on " + object().path() + ": the mesh has no usable triangles");
    return id;
}

void MeshCollider::SyncShape(PhysicsWorld&) {
    // Compares pointers, not triangles: new geometry must come as another mesh object.
    if (mesh != appliedMesh_) Rebuild();
}

}  // namespace engine
