#pragma once
// The mesh an object shows (and a mesh collider or a particle shape may read).

#include "engine/core/Component.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

class MeshFilter final : public Component {
public:
    STARLANE_COMPONENT(MeshFilter);

    MeshPtr mesh;  // shared: edits show on every filter holding it

    const MeshPtr& sharedMesh() const { return mesh; }
    void SetSharedMesh(MeshPtr m) { mesh = std::move(m); }

    static void Describe(ComponentType<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh); }
};

}  // namespace engine
