#include "game/presentation/ambient/SpinScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void SpinScript::Describe(engine::ComponentType<SpinScript>& t) {
    t.field("x", &SpinScript::x).field("y", &SpinScript::y).field("z", &SpinScript::z);
}

void SpinScript::OnUpdate() {
    float dt = world().time().deltaTime;
    // About its own axes: the turn goes after the current rotation.
    object().SetLocalRotation(object().localRotation() * engine::Euler(x * dt, y * dt, z * dt));
}

}  // namespace game
