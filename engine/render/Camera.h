#pragma once
// A camera: perspective projection and how the frame is cleared before it draws.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ClearFlags { Skybox, SolidColour, Depth, Nothing };

class Camera final : public Component {
public:
    STARLANE_COMPONENT(Camera);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Colour backgroundColour{0.19f, 0.30f, 0.47f, 0};
    ClearFlags clearFlags = ClearFlags::SolidColour;
    float depth = 0;  // cameras draw from low depth to high

    // For OpenGL: world to eye space with the eye looking down -z (our +z is forward), and the
    // perspective projection for a viewport of that width / height.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    static void Describe(ComponentType<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("backgroundColour", &Camera::backgroundColour)
            .field("clearFlags", &Camera::clearFlags)
            .field("depth", &Camera::depth);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::ClearFlags, "Skybox", "SolidColour", "Depth", "Nothing");
