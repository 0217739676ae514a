#pragma once
// A light. It shines while the component is enabled and its object is active.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
public:
    STARLANE_COMPONENT(Light);

    LightType lightType = LightType::Point;
    Colour colour{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone angle, degrees

    static void Describe(ComponentType<Light>& t) {
        t.field("lightType", &Light::lightType)
            .field("colour", &Light::colour)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range)
            .field("spotAngle", &Light::spotAngle);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::LightType, "Directional", "Point", "Spot");
