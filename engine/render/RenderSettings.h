#pragma once
// The world's global look: fog, ambient light and reflection intensity. Game code changes it
// through RenderSettings::Of(world); a scene sets its starting values with a
// SceneRenderSettings component, applied when that component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsValues {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Colour fogColour{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // exponential modes
    float fogStartDistance = 0;  // linear mode
    float fogEndDistance = 300;
    Colour ambientLight{0.2f, 0.2f, 0.2f, 1};
    float reflectionIntensity = 1;  // 0..1, scales environment reflections
    friend bool operator==(const RenderSettingsValues&, const RenderSettingsValues&) = default;
};

class RenderSettings final : public Subsystem, public RenderSettingsValues {
public:
    explicit RenderSettings(World&) {}
    static RenderSettings& Of(World& world);
    const RenderSettingsValues& values() const { return *this; }
    void Set(const RenderSettingsValues& v) { static_cast<RenderSettingsValues&>(*this) = v; }
};

class SceneRenderSettings final : public Component, public RenderSettingsValues {
public:
    STARLANE_COMPONENT(SceneRenderSettings);

    static void Describe(ComponentType<SceneRenderSettings>& t);

protected:
    void OnEnabled() override;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::FogMode, "Linear", "Exponential", "ExponentialSquared");
