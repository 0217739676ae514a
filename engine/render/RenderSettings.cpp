#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace engine {

RenderSettings& RenderSettings::Of(World& world) { return world.GetSubsystem<RenderSettings>(); }

void SceneRenderSettings::Describe(ComponentType<SceneRenderSettings>& t) {
    using S = SceneRenderSettings;
    // The members live in the values base, so their type is named rather than deduced.
    t.field<bool>("fog", &S::fog)
        .field<FogMode>("fogMode", &S::fogMode)
        .field<Colour>("fogColour", &S::fogColour)
        .field<float>("fogDensity", &S::fogDensity)
        .field<float>("fogStartDistance", &S::fogStartDistance)
        .field<float>("fogEndDistance", &S::fogEndDistance)
        .field<Colour>("ambientLight", &S::ambientLight)
        .field<float>("reflectionIntensity", &S::reflectionIntensity);
}

void SceneRenderSettings::OnEnabled() { RenderSettings::Of(world()).Set(*this); }

}  // namespace engine
