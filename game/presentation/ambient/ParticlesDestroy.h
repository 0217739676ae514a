#pragma once
// A one-shot effect that removes itself: when first enabled, its object is destroyed after the
// duration of the particle emitter on the same object (life lost, pickups, explosions).

#include "engine/core/Component.h"

namespace game {

class ParticlesDestroy final : public engine::Component {
public:
    STARLANE_COMPONENT(ParticlesDestroy);

protected:
    void OnStarted() override;
};

}  // namespace game
