#pragma once
// A particle trail that trails a free-flight ship: every frame it eases towards the ship's
// position and rotation, and its particles stretch with the ship's speed factor.

#include "engine/core/Component.h"
#include "engine/render/ParticleRenderer.h"
#include "game/presentation/freeflight/SpaceshipController.h"

namespace game {

class ParticleFollow final : public engine::Component {
public:
    STARLANE_COMPONENT(ParticleFollow);

    engine::Vec2 m_particleScaleRange{1, 1};  // particle length scale at speed factor 0 and 1
    float m_positionSmooth = 1;               // per second
    float m_rotatoionSmooth = 1;              // per second
    engine::Ref<SpaceshipController> m_target;

    static void Describe(engine::ComponentType<ParticleFollow>& t);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    engine::Object* m_cachedTransform = nullptr;  // its own placement
    engine::Ref<engine::ParticleRenderer> m_particleRenderer;
};

}  // namespace game
