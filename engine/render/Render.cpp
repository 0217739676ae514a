/*
 * Registers the render component types with the shared component registry, one call per type, so a
 * new type needs its own line.
 */
#include "engine/render/Render.h"

namespace engine {

void RegisterRenderComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<MeshFilter>();
    r.Register<MeshRenderer>();
    r.Register<Camera>();
    r.Register<Light>();
    r.Register<LensFlare>();
    r.Register<SceneRenderSettings>();
    r.Register<ParticleSystem>();
    r.Register<ParticleRenderer>();
    r.Register<Animation>();
}

}  // namespace engine
