#pragma once
// Draws its object's mesh filter: sub-mesh i with material i; a sub-mesh without a material is
// not drawn. Drawn while the component is enabled on an active object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Component {
public:
    STARLANE_COMPONENT(MeshRenderer);
    ~MeshRenderer() override;

    std::vector<MaterialPtr> sharedMaterials;

    // The first material, or null.
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(MaterialPtr m) { sharedMaterials = {std::move(m)}; }
    void SetSharedMaterials(std::vector<MaterialPtr> list) { sharedMaterials = std::move(list); }
    // The material drawn for one sub-mesh, or null.
    const Material* MaterialFor(int subMesh) const;
    // The mesh of the object's mesh filter, or null.
    const Mesh* mesh() const;

    static void Describe(ComponentType<MeshRenderer>& t) {
        t.field("materials", &MeshRenderer::sharedMaterials);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class MeshFilter;
    // The one found last, asked for every frame by the renderer: a plain link both ends undo
    // when they go, cheaper to follow than a Ref.
    mutable MeshFilter* filter_ = nullptr;
};

}  // namespace engine
