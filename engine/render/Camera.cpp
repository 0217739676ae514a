#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
    Mat4 eye = glm::translate(Mat4(1), object().position()) * glm::mat4_cast(object().rotation());
    // Mirror z: our forward is +z, the eye space of the projection looks down -z.
    return glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(eye);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnabled() { RenderSystem::Of(world()).Track(this); }
void Camera::OnDisabled() { RenderSystem::Untrack(world(), this); }

}  // namespace engine
