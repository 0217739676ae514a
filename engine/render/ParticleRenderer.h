#pragma once
// How the particle system on the same object is drawn. Without one, a particle system is
// drawn as plain billboards; a disabled one hides it.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticleRenderMode { Billboard, StretchedBillboard };

class ParticleRenderer final : public Component {
public:
    STARLANE_COMPONENT(ParticleRenderer);

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2;    // stretched: length as a multiple of the size
    float velocityScale = 0;  // stretched: extra length per unit of speed
    MaterialPtr material;

    static void Describe(ComponentType<ParticleRenderer>& t) {
        t.field("renderMode", &ParticleRenderer::renderMode)
            .field("lengthScale", &ParticleRenderer::lengthScale)
            .field("velocityScale", &ParticleRenderer::velocityScale)
            .field("material", &ParticleRenderer::material);
    }
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::ParticleRenderMode, "Billboard", "StretchedBillboard");
