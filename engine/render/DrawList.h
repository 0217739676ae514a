#pragma once
// One frame's worth of things to draw, gathered by the render system for a backend. Pointers
// are valid for the duration of the backend's Draw call only.

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Mesh;
class Material;
class MeshRenderer;
class ParticleSystem;
struct ParticleData;
class LensFlare;

struct CameraItem {
    const Camera* camera;
    Vec3 position;
    Quat rotation;
    Mat4 view;  // see Camera::ViewMatrix
    float fieldOfView, nearClip, farClip;
    Colour background;
    ClearFlags clearFlags;

    // From these copies, not the component, so a frame draws what was gathered; the scene and
    // anything placed over it must project the same way.
    Mat4 Projection(float aspect) const {
        return glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClip, farClip);
    }
};

struct LightItem {
    const Light* light;
    LightType type;
    Vec3 position;
    Vec3 direction;  // the light's forward
    Colour colour;
    float intensity, range, spotAngle;
};

struct MeshItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 localToWorld;
    std::vector<const Material*> materials;  // one per sub-mesh; null: that sub-mesh is not drawn
    int layer;
};

struct ParticleItem {
    const ParticleSystem* system;
    const ParticleData* particles;
    Mat4 localToWorld;  // identity for systems simulated in world space
    ParticleRenderMode mode;
    float lengthScale, velocityScale;
    const Material* material;  // may be null
};

struct FlareItem {
    const LensFlare* flare;
    Vec3 position;
    float brightness;
    Colour colour;
};

struct DrawList {
    long frame = 0;
    std::vector<CameraItem> cameras;  // in draw order (by depth)
    std::vector<LightItem> lights;
    std::vector<MeshItem> meshes;
    std::vector<ParticleItem> particles;
    std::vector<FlareItem> flares;
    RenderSettingsValues settings;
    QualityLevel quality;

    void Clear();
};

}  // namespace engine
