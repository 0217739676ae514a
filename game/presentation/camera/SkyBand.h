#pragma once
// A nebula's dust band across the sky: an additive ring of the sky's own, far out round the
// camera, between two heights above the horizon and tilted as the designer sets it. It rides
// under the chase camera but keeps its own bearing, so it stays put in the sky as the view turns
// (listed after the camera's scripts, it is set after they have aimed the camera). The look
// (material, heights, tilt) is in content so each planet's sky can have its own.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

class SkyBand final : public engine::Component {
public:
    STARLANE_COMPONENT(SkyBand);

    engine::MaterialPtr material;  // additive; its texture's u runs round the ring, v up it
    float radius = 2400;           // inside the camera's far plane
    float lowAngle = 8;            // degrees above the horizon at the band's lower edge
    float highAngle = 30;          // and at its upper edge
    engine::Vec3 tilt{0, 0, 12};   // degrees: the band's bearing in the sky
    int segments = 48;

    // The ring round the origin, facing in; u from 0 to 1 round it, v from 0 (low) to 1 (high).
    static void BuildMesh(float radius, float lowAngle, float highAngle, int segments, engine::Mesh& mesh);

    static void Describe(engine::ComponentType<SkyBand>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;
};

}  // namespace game
