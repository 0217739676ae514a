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

MeshRenderer::~MeshRenderer() {
    if (filter_) filter_->reader_ = nullptr;
}

const Mesh* MeshRenderer::mesh() const {
    // Components leave an object only by being freed, so a live one found before is still the
    // object's first.
    if (!filter_) {
        MeshFilter* f = object().GetComponent<MeshFilter>();
        if (!f) return nullptr;
        // A filter keeps one renderer's link; a second renderer on the object looks it up.
        if (f->reader_) return f->mesh.get();
        filter_ = f;
        f->reader_ = const_cast<MeshRenderer*>(this);
    }
    return filter_->mesh.get();
}

void MeshRenderer::OnEnabled() { RenderSystem::Of(world()).Track(this); }
void MeshRenderer::OnDisabled() { RenderSystem::Untrack(world(), this); }

}  // namespace engine
