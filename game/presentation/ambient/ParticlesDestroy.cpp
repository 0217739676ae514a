/*
 * Schedules its object's destruction once, at start, with the emitter's duration as the delay;
 * changing the duration afterwards doesn't move it, and a missing emitter throws.
 */
#include "game/presentation/ambient/ParticlesDestroy.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticlesDestroy::OnStarted() {
    auto* emitter = object().GetComponent<engine::ParticleSystem>();
    if (!emitter)
        throw engine::AuthoringError("ParticlesDestroy on '" + object().path() +
                                     "': no particle emitter on its object");
    world().Destroy(&object(), emitter->duration);
}

}  // namespace game
