#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

const Material* MeshRenderer::MaterialFor(int subMesh) const {
    auto i = static_cast<std::size_t>(subMesh);
    return subMesh < 0 || i >= sharedMaterials.size() ? nullptr : sharedMaterials[i].get();
}

const Mesh* MeshRenderer::mesh() const {
    // Components leave an object only by being freed, so a live one found before is still the
    // object's first.
    MeshFilter* f = filter_.get();
    if (!f) {
        f = object().GetComponent<MeshFilter>();
        filter_.Reset(f);
    }
    return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::OnEnabled() { RenderSystem::Of(world()).Track(this); }
void MeshRenderer::OnDisabled() { RenderSystem::Untrack(world(), this); }

}  // namespace engine
