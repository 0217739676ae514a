#pragma once
// A soft glow round a body, turned to face the camera every frame: the air of a planet seen as a
// rim over its edge and a haze beyond it, or the halo round a pickup. It is a flat ring of three
// circles (inner, brightest, outer) drawn additively, laid on the body's near side and sized to
// its outline as seen from the camera, so the body never hides it and it hugs the edge at any
// distance. It sits on a child of the body; the body's scale is its radius, and it may spin
// under it. The look (material, radii) is in content.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

class Halo final : public engine::Component {
public:
    STARLANE_COMPONENT(Halo);

    engine::MaterialPtr
        material;      // additive, brightness in the vertex colours; or the renderer beside it has one
    float radius = 1;  // the body's, in its own units
    float innerRadius = 0.85f;  // where the glow starts, in units of the outline's radius
    float innerLevel = 0;       // and how bright it is there
    float peakRadius = 1;       // where it is brightest
    float outerRadius = 1.25f;  // where it has faded away
    int segments = 48;

    // The ring in the xy plane, facing -z; u round it, v out. From the centre (innerRadius 0) its
    // inner band is a fan.
    static void BuildMesh(float innerRadius, float innerLevel, float peakRadius, float outerRadius,
                          int segments, engine::Mesh& mesh);
    // Seen from `distance` away, the outline of a ball of that radius, measured in the plane
    // through its nearest point, in units of the radius; 0 from inside the ball.
    static float OutlineScale(float distance, float radius);

    static void Describe(engine::ComponentType<Halo>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    engine::Camera* FindCamera();

    engine::Ref<engine::Camera> camera_;
    long nextLook_ = 0;
};

}  // namespace game
