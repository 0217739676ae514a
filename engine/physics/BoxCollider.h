#pragma once
// A box collider: size and centre in the object's local space, scaled with the object.

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    STARLANE_COMPONENT(BoxCollider);

    Vec3 centre{0, 0, 0};
    Vec3 size{1, 1, 1};

    // The mesh's bounding box, in the same local space as the mesh.
    void FitTo(const CollisionMesh& mesh);

    static void Describe(ComponentType<BoxCollider>& t) {
        DescribeCollider(t);
        t.field("centre", &BoxCollider::centre).field("size", &BoxCollider::size);
    }

protected:
    BodyId CreateBody(PhysicsWorld& world, const ColliderDef& def) override;
    void SyncShape(PhysicsWorld& world) override;

private:
    Vec3 appliedCentre_{0, 0, 0};
    Vec3 appliedSize_{1, 1, 1};
};

}  // namespace engine
