#pragma once
// The mesh an object shows (and a mesh collider or a particle shape may read).

#include "engine/core/Component.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

class MeshRenderer;

class MeshFilter final : public Component {
public:
    STARLANE_COMPONENT(MeshFilter);
    ~MeshFilter() override;

    MeshPtr mesh;  // shared: edits show on every filter holding it

    const MeshPtr& sharedMesh() const { return mesh; }
    void SetSharedMesh(MeshPtr m) { mesh = std::move(m); }

    static void Describe(ComponentType<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh); }

private:
    friend class MeshRenderer;
    // The renderer that holds on to this filter, told when it goes (either may go first).
    MeshRenderer* reader_ = nullptr;
};

}  // namespace engine
