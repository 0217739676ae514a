/*
 * Eases its own object towards the target ship on every update and sets the particle length from
 * the ship's speed. The renderer is looked up once in OnCreated, but a missing one is reported
 * only by OnUpdate, as is a missing target.
 */
#include "game/presentation/ambient/ParticleFollow.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void ParticleFollow::Describe(engine::ComponentType<ParticleFollow>& t) {
    t.field("m_particleScaleRange", &ParticleFollow::m_particleScaleRange)
        .field("m_positionSmooth", &ParticleFollow::m_positionSmooth)
        .field("m_rotatoionSmooth", &ParticleFollow::m_rotatoionSmooth)
        .field("m_target", &ParticleFollow::m_target);
}

void ParticleFollow::OnCreated() {
    m_cachedTransform = &object();
    m_particleRenderer.Reset(object().GetComponent<engine::ParticleRenderer>());
}

void ParticleFollow::OnUpdate() {
    SpaceshipController* target = m_target.get();
    if (!target) throw engine::AuthoringError("ParticleFollow on '" + object().path() + "': no m_target set");
    engine::ParticleRenderer* renderer = m_particleRenderer.get();
    if (!renderer)
        throw engine::AuthoringError("ParticleFollow on '" + object().path() +
                                     "': no particle renderer on its object");
    float dt = world().time().deltaTime;
    const engine::Object& ship = target->CachedTransform();
    // The factor is a share of the remaining gap, so the trail slows as it closes in: smoothing 5
    // at 0.02 s covers 10% of it per frame.
    m_cachedTransform->SetPosition(
        engine::Lerp(m_cachedTransform->position(), ship.position(), dt * m_positionSmooth));
    m_cachedTransform->SetRotation(
        engine::Slerp(m_cachedTransform->rotation(), ship.rotation(), dt * m_rotatoionSmooth));
    // A range of 1 to 3 at speed factor 0.5 gives a length scale of 2.
    renderer->lengthScale =
        engine::Lerp(m_particleScaleRange.x, m_particleScaleRange.y, target->SpeedFactor());
}

}  // namespace game
